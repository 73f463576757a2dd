#pragma once
// The game's one facade over the advertising network: is a rewarded video ready, play one with a callback on
// the main thread, show or hide the bottom banner, offer an interstitial. The game manager owns one and calls
// Init once at start-up; everything else reaches it through the game manager.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/ad/AdNetwork.h"

namespace varunel {

// Called once per play, on the main thread: true when the player earned the reward.
using VideoAdCallBack = std::function<void(bool success)>;

class ADManager {
public:
    // The account's identifiers: build settings (empty unless the build sets them).
    static std::string appKey;
    static std::string appId;
    static std::string bannerId;
    static std::string videoId;
    static std::string showImangeId;
    // Whether the network granted the reward for the current play (set by the reward event, any thread).
    static inline std::atomic<bool> VideoSuccess = false;

    VideoAdCallBack videoAdCallBack;  // the pending play's callback; empty when no play is pending
    bool isShowBanner = false;        // the banner was placed once; later shows only re-show it

    // `network` is the ad network of this build; without one every call logs once and does nothing.
    explicit ADManager(std::shared_ptr<AdNetwork> network = nullptr);
    // Takes its handlers off the network, so no event reaches a manager that is gone.
    virtual ~ADManager();
    ADManager(const ADManager&) = delete;
    ADManager& operator=(const ADManager&) = delete;

    // ---- in slot order
    virtual void Init();
    virtual void LoadVideoAD();
    // Only after CanPlayVideo answered true. Replaces any pending callback.
    virtual void PlayVideoAd(VideoAdCallBack callBack);
    // Hands the result to the main thread (through the thread dispatcher) and asks for the next video.
    virtual void OnVideoPlayFinish(bool success);
    virtual bool CanPlayVideo();
    virtual void loadBannerAd();
    virtual void ShowBanner();
    virtual void HideBanner();
    virtual void ReshowBanner();
    virtual void LoadInterstitialAd();
    virtual void ShowInterstitialAd();
    virtual void GetPremission();

    AdNetwork* network() const { return network_.get(); }

private:
    class LocationListener;
    bool HasNetwork() const;

    std::shared_ptr<AdNetwork> network_;
    bool videoHandlersAttached_ = false;
    // Read on the main thread by a posted close: a scene reload may have taken the manager meanwhile.
    std::shared_ptr<ADManager*> self_ = std::make_shared<ADManager*>(this);
};

}  // namespace varunel
