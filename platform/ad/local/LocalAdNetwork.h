#pragma once
// The desktop's ad network: house adverts of our own. A rewarded video or an interstitial is a full-screen
// overlay with a countdown (LocalVideoOverlay); the banner is a strip at the bottom of the screen. Both are
// drawn on the SDK layer above the game. What gets loaded and what fails comes from LocalAdSettings.
//
// Like a phone's ad library it answers the game's calls at once on the calling thread but delivers its
// video and banner events from a thread of its own, in order (a video's reward before its close). The
// handlers are called under a lock that replacing them also takes, so once SetVideoEvents({}) returns no
// old handler is running or will run. Destroying the network stops delivery (undelivered events are
// dropped), joins its thread and takes its overlay and banner off the screen.
//
// Main thread: the Show/Hide/Load calls and the readiness checks. Any thread: AddAutoLoadPlacements (the
// game re-registers from its close handler) and the event setters.

#include <mutex>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "platform/ad/AdNetwork.h"
#include "platform/ad/local/DeliveryThread.h"
#include "platform/ad/local/LocalVideoOverlay.h"
#include "platform/settings/LocalSdkSettings.h"

namespace varunel {


class LocalAdNetwork final : public AdNetwork {
public:
    static constexpr const char* kVideoPrefab = "prefabs/ad_video.json";
    static constexpr const char* kBannerPrefab = "prefabs/ad_banner.json";
    static constexpr int kLocationOutsideEu = 0;

    explicit LocalAdNetwork(LocalAdSettings settings = {});
    ~LocalAdNetwork() override;

    // ---- set-up: answered at once, logged
    void SetChannel(const std::string& channelId) override;
    void RequestUserLocation(std::shared_ptr<GetLocationListener> listener) override;
    void SetLogDebug(bool on) override;
    void Init(const std::string& appId, const std::string& appKey) override;
    int ConsentLevel() override;
    void ShowConsentDialog() override;
    int ScreenOrientation() override;
    bool HasPermission(const std::string& permission) override;
    void RequestPermission(const std::string& permission) override;

    // ---- rewarded video
    void SetVideoEvents(VideoEvents events) override;
    void AddAutoLoadPlacements(const std::vector<std::string>& placementIds) override;
    bool IsAutoVideoReady(const std::string& placementId) override;
    void ShowAutoVideo(const std::string& placementId, const AdExtras& extras) override;

    // ---- banner
    void SetBannerEvents(BannerEvents events) override;
    void LoadBanner(const std::string& placementId, const BannerExtras& extras) override;
    void ShowBanner(const std::string& placementId, BannerPosition position) override;
    void ReshowBanner(const std::string& placementId) override;
    void HideBanner(const std::string& placementId) override;

    // ---- interstitial
    void LoadInterstitial(const std::string& placementId, const AdExtras& extras) override;
    bool IsInterstitialReady(const std::string& placementId) override;
    void ShowInterstitial(const std::string& placementId) override;

    // ---- what is on screen (tests, the gallery)
    LocalVideoOverlay* overlay() const { return overlay_.Get(); }
    bool bannerShown() const;

private:
    void OpenOverlay(bool rewarded, const std::string& placementId);
    void SetBannerVisible(bool visible, const std::string& placementId);
    // Runs `job` on the delivery thread under the handler lock.
    void Deliver(std::function<void(const VideoEvents&, const BannerEvents&)> job);
    static std::string CallbackInfo(const std::string& placementId, bool rewarded);

    const LocalAdSettings settings_;

    std::mutex eventsLock_;  // held while a handler runs and while the handlers are replaced
    VideoEvents videoEvents_;
    BannerEvents bannerEvents_;

    mutable std::mutex stateLock_;  // the registered placements (re-registered from the delivery thread)
    std::set<std::string> autoLoadPlacements_;

    // Main thread only.
    std::set<std::string> granted_;
    bool bannerLoaded_ = false;
    bool interstitialLoaded_ = false;
    Handle<LocalVideoOverlay> overlay_;
    Handle<GameObject> banner_;

    DeliveryThread delivery_;  // last: started after everything it reads, stopped first in the destructor
};

}  // namespace varunel
