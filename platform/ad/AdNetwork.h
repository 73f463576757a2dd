#pragma once
// The advertising network as the game uses it: one rewarded-video, one banner and one interstitial placement,
// the user's region and consent, and the runtime permissions the network wants. Events may arrive on any
// thread. The phone build wraps the network's own library; the desktop has a local network of ours.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace varunel {

// The network's answer to a region request.
class GetLocationListener {
public:
    virtual ~GetLocationListener() = default;
    virtual void didGetUserLocation(int location) = 0;
};

using AdExtras = std::map<std::string, std::string>;

struct BannerSize {
    int width = 0;
    int height = 0;
    bool inPixels = false;
};

// Passed with every banner load.
struct BannerExtras {
    BannerSize size;
    int inlineAdaptiveWidth = 0;
    int inlineAdaptiveOrientation = 0;
};

enum class BannerPosition { Bottom };

class AdNetwork {
public:
    // Region and consent values of the network.
    static constexpr int kLocationEuropeanUnion = 1;
    static constexpr int kConsentUndetermined = 2;

    struct VideoEvents {
        std::function<void(const std::string& callbackInfo)> onReward;
        std::function<void(const std::string& errorMessage)> onPlayFailure;
        std::function<void(const std::string& callbackInfo)> onClose;
    };
    struct BannerEvents {
        std::function<void(const std::string& placementId)> onImpression;
        std::function<void(const std::string& placementId, const std::string& code, const std::string& message)>
            onLoadFail;
    };

    virtual ~AdNetwork() = default;

    // ---- set-up
    virtual void SetChannel(const std::string& channelId) = 0;
    virtual void RequestUserLocation(std::shared_ptr<GetLocationListener> listener) = 0;
    virtual void SetLogDebug(bool on) = 0;
    virtual void Init(const std::string& appId, const std::string& appKey) = 0;
    virtual int ConsentLevel() = 0;
    virtual void ShowConsentDialog() = 0;
    virtual int ScreenOrientation() = 0;

    // ---- runtime permissions (answered by the platform; nothing waits for them)
    virtual bool HasPermission(const std::string& permission) = 0;
    virtual void RequestPermission(const std::string& permission) = 0;

    // ---- rewarded video, loaded automatically for the registered placements
    virtual void SetVideoEvents(VideoEvents events) = 0;
    virtual void AddAutoLoadPlacements(const std::vector<std::string>& placementIds) = 0;
    virtual bool IsAutoVideoReady(const std::string& placementId) = 0;
    virtual void ShowAutoVideo(const std::string& placementId, const AdExtras& extras) = 0;

    // ---- banner
    virtual void SetBannerEvents(BannerEvents events) = 0;
    virtual void LoadBanner(const std::string& placementId, const BannerExtras& extras) = 0;
    virtual void ShowBanner(const std::string& placementId, BannerPosition position) = 0;
    // Shows a hidden banner again where it was.
    virtual void ReshowBanner(const std::string& placementId) = 0;
    virtual void HideBanner(const std::string& placementId) = 0;

    // ---- interstitial
    virtual void LoadInterstitial(const std::string& placementId, const AdExtras& extras) = 0;
    virtual bool IsInterstitialReady(const std::string& placementId) = 0;
    virtual void ShowInterstitial(const std::string& placementId) = 0;
};

}  // namespace varunel
