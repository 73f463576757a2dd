/*
 * Connects the game to an ad network: it registers the event handlers, starts the loads and passes
 * a video's result back to the caller. A play stores its callback and clears VideoSuccess; the
 * network's reward event sets the flag, and the close event posts the outcome to the main thread,
 * where the callback is taken out and run. The close also registers the video placement again for
 * the next play. Without a network the calls skip their network work, and CanPlayVideo answers
 * false.
 */
#include "platform/ad/ADManager.h"

#include <utility>

#include "engine/base/Log.h"
#include "platform/analytics/StatisticalSdkManager.h"
#include "services/GameHost.h"
#include "services/thread/ThreadManager.h"

#ifndef VARUNEL_AD_APP_KEY
#define VARUNEL_AD_APP_KEY ""
#endif
#ifndef VARUNEL_AD_APP_ID
#define VARUNEL_AD_APP_ID ""
#endif
#ifndef VARUNEL_AD_BANNER_ID
#define VARUNEL_AD_BANNER_ID ""
#endif
#ifndef VARUNEL_AD_VIDEO_ID
#define VARUNEL_AD_VIDEO_ID ""
#endif
#ifndef VARUNEL_AD_INTERSTITIAL_ID
#define VARUNEL_AD_INTERSTITIAL_ID ""
#endif

namespace varunel {

std::string ADManager::appKey = VARUNEL_AD_APP_KEY;
std::string ADManager::appId = VARUNEL_AD_APP_ID;
std::string ADManager::bannerId = VARUNEL_AD_BANNER_ID;
std::string ADManager::videoId = VARUNEL_AD_VIDEO_ID;
std::string ADManager::showImangeId = VARUNEL_AD_INTERSTITIAL_ID;

namespace {
constexpr const char* kPermissions[] = {
    "android.permission.READ_EXTERNAL_STORAGE",
    "android.permission.WRITE_EXTERNAL_STORAGE",
    "android.permission.ACCESS_COARSE_LOCATION",
    "android.permission.READ_PHONE_STATE",
};
}  // namespace

// Opens the consent dialog for a player in the European Union who has not answered yet.
class ADManager::LocationListener final : public GetLocationListener {
public:
    // The weak pointer lets an answer that comes after the network is gone do nothing, and keeps a
    // network that stores its listener from owning itself.
    explicit LocationListener(std::weak_ptr<AdNetwork> network) : network_(std::move(network)) {}
    void didGetUserLocation(int location) override {
        Log::Info(" didGetUserLocation(): " + std::to_string(location));
        auto network = network_.lock();
        if (network && location == AdNetwork::kLocationEuropeanUnion &&
            network->ConsentLevel() == AdNetwork::kConsentUndetermined)
            network->ShowConsentDialog();
    }

private:
    std::weak_ptr<AdNetwork> network_;
};

ADManager::ADManager(std::shared_ptr<AdNetwork> network) : network_(std::move(network)) {}

// The close handler captures this, and the network is shared, so it can outlive the manager.
// Replacing the handlers with empty ones cuts that link.
ADManager::~ADManager() {
    if (!network_) return;
    if (videoHandlersAttached_) network_->SetVideoEvents({});
    network_->SetBannerEvents({});
}

bool ADManager::HasNetwork() const {
    if (network_) return true;
    // The flag is static, so the line is logged once per run, whichever manager or method asks
    // first.
    static bool said = false;
    if (!said) {
        said = true;
        Log::Info("ADManager: this build has no ad network; adverts are never ready");
    }
    return false;
}

// Sets the channel and asks for the region before the network starts, and requests the first
// banner, video and interstitial only after it has started. Permissions are requested on the way,
// but the loads do not wait for the answers.
void ADManager::Init() {
    if (!HasNetwork()) return;
    const GameHost* host = GameHost::Current();
    network_->SetChannel(host != nullptr ? host->ChannelId() : std::string());
    network_->RequestUserLocation(std::make_shared<LocationListener>(network_));
    network_->SetLogDebug(true);
    network_->Init(appId, appKey);
    GetPremission();
    loadBannerAd();
    LoadVideoAD();
    LoadInterstitialAd();
}

void ADManager::LoadVideoAD() {
    if (!HasNetwork()) return;
    Log::Info("ADManager: loading the rewarded video");
    // This method runs again after each close, from inside the close handler. LocalAdNetwork holds
    // its handler lock at that moment and SetVideoEvents takes the same non-recursive lock, so
    // attaching a second time there would deadlock.
    if (!videoHandlersAttached_) {
        videoHandlersAttached_ = true;
        AdNetwork::VideoEvents events;
        // The network calls these on its own threads; only the close touches the manager, through the
        // dispatcher. The manager outlives its network's plays (both live as long as the game manager).
        events.onReward = [](const std::string& info) {
            Log::Info("Developer onReward------->" + info);
            VideoSuccess = true;
        };
        events.onPlayFailure = [](const std::string& error) {
            Log::Info(error);
            VideoSuccess = false;
        };
        events.onClose = [this](const std::string& info) {
            Log::Info("Developer onAdVideoClosedEvent------->" + info);
            // Reads what the reward event left behind: a video closed before its reward still has
            // the false that PlayVideoAd stored.
            OnVideoPlayFinish(VideoSuccess);
        };
        network_->SetVideoEvents(std::move(events));
    }
    network_->AddAutoLoadPlacements({videoId});
}

void ADManager::PlayVideoAd(VideoAdCallBack callBack) {
    videoAdCallBack = std::move(callBack);
    // Cleared before the video is shown; otherwise a reward from the previous play would count for
    // this one if the player closes it early.
    VideoSuccess = false;
    if (HasNetwork()) network_->ShowAutoVideo(videoId, {{"Scenario", "Ad"}});
    StatisticalSdkManager::OnEvent({"广告", "视频"});
}

void ADManager::OnVideoPlayFinish(bool success) {
    // Only the manager owns self_, so once it is destroyed the lock fails and the posted job
    // returns without touching it. The result is captured by value, so a later change of
    // VideoSuccess does not alter it.
    ThreadManager::InvokeMain([self = std::weak_ptr<ADManager*>(self_), success] {
        Log::Info("播放结束回调");
        const std::shared_ptr<ADManager*> manager = self.lock();
        if (!manager) return;
        // The member is emptied before the call, so the callback may start another play and store
        // a new callback without losing it.
        VideoAdCallBack callback = std::exchange((*manager)->videoAdCallBack, nullptr);
        if (callback) callback(success);
    });
    // Runs at once on the calling thread, not in the posted job, so the placement may be
    // registered before the callback has run.
    LoadVideoAD();
}

bool ADManager::CanPlayVideo() { return HasNetwork() && network_->IsAutoVideoReady(videoId); }

void ADManager::loadBannerAd() {
    if (!HasNetwork()) return;
    AdNetwork::BannerEvents events;
    events.onImpression = [](const std::string& placementId) { Log::Info("Developer callback onAdImpress :" + placementId); };
    events.onLoadFail = [](const std::string& placementId, const std::string& code, const std::string& message) {
        Log::Info("Developer callback onAdLoadFail : : " + placementId + "--code:" + code + "--msg:" + message);
    };
    // Set before the load, so that a failure of this very request finds its handler. These
    // handlers capture nothing and only log.
    network_->SetBannerEvents(std::move(events));
    BannerExtras extras;
    extras.size = {400, 90, true};
    // The adaptive width follows the requested size, here 400, so changing the size keeps the two
    // equal.
    extras.inlineAdaptiveWidth = extras.size.width;
    extras.inlineAdaptiveOrientation = network_->ScreenOrientation();
    network_->LoadBanner(bannerId, extras);
}

void ADManager::ShowBanner() {
    // HideBanner leaves the flag set, so a show after a hide takes this branch and reuses the
    // placed banner instead of placing a second one.
    if (isShowBanner) {
        ReshowBanner();
        return;
    }
    if (HasNetwork()) network_->ShowBanner(bannerId, BannerPosition::Bottom);
    StatisticalSdkManager::OnEvent({"广告", "banner"});
    isShowBanner = true;
}

void ADManager::HideBanner() {
    if (HasNetwork()) network_->HideBanner(bannerId);
}

void ADManager::ReshowBanner() {
    if (HasNetwork()) network_->ReshowBanner(bannerId);
}

void ADManager::LoadInterstitialAd() {
    if (HasNetwork()) network_->LoadInterstitial(showImangeId, {{"UseRewardedVideoAsInterstitial", "0"}});
}

void ADManager::ShowInterstitialAd() {
    if (HasNetwork() && network_->IsInterstitialReady(showImangeId)) network_->ShowInterstitial(showImangeId);
    // Asked for whether or not one was shown: a shown advert is used up, and one that was not
    // ready gets another chance to load.
    LoadInterstitialAd();
    StatisticalSdkManager::OnEvent({"广告", "插屏"});
}

void ADManager::GetPremission() {
    if (!HasNetwork()) return;
    for (const char* permission : kPermissions)
        if (!network_->HasPermission(permission)) network_->RequestPermission(permission);
}

}  // namespace varunel
