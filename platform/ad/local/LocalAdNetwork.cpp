/*
 * Plays the part of an ad library with local overlays and a banner strip, and lets the settings
 * decide what fills and what fails. Calls change main-thread state and the screen directly, while
 * their events go through Deliver to the delivery thread and reach whichever handlers are set by
 * then. A rewarded video passes from the readiness check to OpenOverlay, whose two callbacks queue
 * the reward and the close. An interstitial uses the same overlay but sends no events, and
 * overlay_ keeps the two from being on screen together.
 */
#include "platform/ad/local/LocalAdNetwork.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "platform/ad/local/LocalVideoOverlay.h"
#include "platform/overlay/SdkLayer.h"

namespace varunel {

namespace {
constexpr const char* kTag = "local ad network: ";
constexpr int kConsentGiven = 0;
constexpr int kOrientationPortrait = 1;
}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings) : settings_(std::move(settings)) {}

LocalAdNetwork::~LocalAdNetwork() {
    // Delivery stops first, so no job can still be using the handlers. The overlay's callbacks
    // capture this, so they are cleared before the overlay is destroyed, and objects already being
    // destroyed are left alone.
    delivery_.Stop();
    if (LocalVideoOverlay* shown = overlay_.Get()) {
        shown->Detach();
        if (!shown->gameObject().IsDestroying()) Destroy(&shown->gameObject());
    }
    if (GameObject* strip = banner_.Get(); strip != nullptr && !strip->IsDestroying()) Destroy(strip);
}

// Builds the JSON text that both the reward and the close event carry. In a close, rewarded says
// whether the countdown had run out, so a video closed early reports false.
std::string LocalAdNetwork::CallbackInfo(const std::string& placementId, bool rewarded) {
    Json info = Json::object();
    info["network"] = "local";
    info["placementId"] = placementId;
    info["scenario"] = "Ad";
    info["rewarded"] = rewarded;
    return info.dump();
}

void LocalAdNetwork::Deliver(std::function<void(const VideoEvents&, const BannerEvents&)> job) {
    delivery_.Post([this, job = std::move(job)] {
        // The handlers are looked up when the job runs, not when it is posted, so an event queued
        // before a replacement goes to the new handlers. The lock is held during the call and is
        // not recursive: a handler must not call SetVideoEvents or SetBannerEvents.
        std::lock_guard guard(eventsLock_);
        job(videoEvents_, bannerEvents_);
    });
}

// ---- set-up

void LocalAdNetwork::SetChannel(const std::string& channelId) { Log::Info(std::string(kTag) + "channel " + channelId); }

void LocalAdNetwork::RequestUserLocation(std::shared_ptr<GetLocationListener> listener) {
    // A desktop has no region service: the player counts as outside the European Union.
    if (listener) listener->didGetUserLocation(kLocationOutsideEu);
}

void LocalAdNetwork::SetLogDebug(bool on) { Log::Info(std::string(kTag) + "debug logging " + (on ? "on" : "off")); }

void LocalAdNetwork::Init(const std::string& appId, const std::string& /*appKey*/) {
    // The key is an account credential: it is taken, never written to the log.
    Log::Info(std::string(kTag) + "started for app '" + appId + "'" + (settings_.videoFill ? "" : ", no video fill") +
              (settings_.videoPlay ? "" : ", plays fail"));
}

int LocalAdNetwork::ConsentLevel() { return kConsentGiven; }

void LocalAdNetwork::ShowConsentDialog() { Log::Info(std::string(kTag) + "no consent dialog on the desktop"); }

int LocalAdNetwork::ScreenOrientation() { return kOrientationPortrait; }

bool LocalAdNetwork::HasPermission(const std::string& permission) { return granted_.contains(permission); }

void LocalAdNetwork::RequestPermission(const std::string& permission) {
    Log::Info(std::string(kTag) + permission + " granted (desktop)");
    // The grant is kept in memory only, so each new network object starts with none.
    granted_.insert(permission);
}

// ---- rewarded video

void LocalAdNetwork::SetVideoEvents(VideoEvents events) {
    std::lock_guard guard(eventsLock_);
    videoEvents_ = std::move(events);
}

void LocalAdNetwork::AddAutoLoadPlacements(const std::vector<std::string>& placementIds) {
    std::lock_guard guard(stateLock_);
    // A set, so registering the same placement again after each video changes nothing. The lock is
    // separate from the handler lock because this call can come from a handler that is running
    // under that one.
    autoLoadPlacements_.insert(placementIds.begin(), placementIds.end());
}

bool LocalAdNetwork::IsAutoVideoReady(const std::string& placementId) {
    // An interstitial on screen blocks a video too, since both use overlay_.
    if (!settings_.videoFill || overlay_.Get() != nullptr) return false;
    std::lock_guard guard(stateLock_);
    return autoLoadPlacements_.contains(placementId);
}

// Collects the first reason that stops the play: no loaded video, a failure asked for by the
// settings, or an overlay that did not open. With no reason the method just returns, and the
// events come later from the overlay; otherwise the failure is queued, so the caller never gets it
// inside this call.
void LocalAdNetwork::ShowAutoVideo(const std::string& placementId, const AdExtras& /*extras*/) {
    std::string failure;
    if (!IsAutoVideoReady(placementId)) failure = "no video is loaded for placement '" + placementId + "'";
    else if (!settings_.videoPlay) failure = "the video failed to play (local settings)";
    if (failure.empty()) {
        OpenOverlay(true, placementId);
        if (overlay_.Get() == nullptr) failure = "the video could not be shown";
    }
    if (failure.empty()) return;
    Deliver([failure](const VideoEvents& video, const BannerEvents&) {
        if (video.onPlayFailure) video.onPlayFailure(std::string(kTag) + failure);
    });
}

void LocalAdNetwork::OpenOverlay(bool rewarded, const std::string& placementId) {
    GameObject* shown = SdkLayer::Show(kVideoPrefab);
    LocalVideoOverlay* video = shown != nullptr ? shown->GetComponent<LocalVideoOverlay>() : nullptr;
    // Without its component the shown prefab could neither count down nor close itself, so it is
    // removed again. overlay_ then stays empty, which is how ShowAutoVideo notices the failure.
    if (video == nullptr) {
        if (shown != nullptr) Destroy(shown);
        return;
    }
    overlay_ = video;
    // Runs when the countdown ends, while the overlay is still open. The reward is therefore
    // queued before the close, and the delivery thread keeps that order.
    auto onEnd = [this, rewarded, placementId] {
        if (!rewarded) return;
        Deliver([info = CallbackInfo(placementId, true)](const VideoEvents& events, const BannerEvents&) {
            if (events.onReward) events.onReward(info);
        });
    };
    auto onClosed = [this, rewarded, placementId](bool completed) {
        // The overlay calls this before it destroys itself. Resetting the handle first means the
        // next readiness check is not held back by an overlay on its way out.
        overlay_.Reset();
        if (!rewarded) return;
        Deliver([info = CallbackInfo(placementId, completed)](const VideoEvents& events, const BannerEvents&) {
            if (events.onClose) events.onClose(info);
        });
    };
    video->Play(rewarded, settings_.videoSeconds, std::move(onEnd), std::move(onClosed));
}

// ---- banner

void LocalAdNetwork::SetBannerEvents(BannerEvents events) {
    std::lock_guard guard(eventsLock_);
    bannerEvents_ = std::move(events);
}

void LocalAdNetwork::LoadBanner(const std::string& placementId, const BannerExtras& extras) {
    Log::Info(std::string(kTag) + "banner " + placementId + " requested at " + std::to_string(extras.size.width) + "x" +
              std::to_string(extras.size.height) + (extras.size.inPixels ? " px" : ""));
    // A load without fill also clears an earlier success, so a banner not yet on screen can no
    // longer be shown until another load fills.
    bannerLoaded_ = settings_.bannerFill;
    if (bannerLoaded_) return;
    Deliver([placementId](const VideoEvents&, const BannerEvents& banner) {
        if (banner.onLoadFail) banner.onLoadFail(placementId, "204", "no fill (local settings)");
    });
}

void LocalAdNetwork::ShowBanner(const std::string& placementId, BannerPosition /*position*/) {
    SetBannerVisible(true, placementId);
}

void LocalAdNetwork::ReshowBanner(const std::string& placementId) {
    // Only a strip that ShowBanner has created can come back; this call does not create one.
    if (banner_.Get() == nullptr) {
        Log::Info(std::string(kTag) + "no banner placed to show again");
        return;
    }
    SetBannerVisible(true, placementId);
}

void LocalAdNetwork::HideBanner(const std::string& placementId) {
    if (banner_.Get() != nullptr) SetBannerVisible(false, placementId);
}

void LocalAdNetwork::SetBannerVisible(bool visible, const std::string& placementId) {
    if (visible && !bannerLoaded_) {
        Log::Info(std::string(kTag) + "no banner loaded for " + placementId);
        return;
    }
    // The strip is created on the first show and kept; hiding only deactivates it, so later shows
    // reuse the same object.
    if (visible && banner_.Get() == nullptr) banner_ = SdkLayer::Show(kBannerPrefab);
    GameObject* strip = banner_.Get();
    if (strip == nullptr) return;
    strip->SetActive(visible);
    if (!visible) return;
    if (GameObject* layer = strip->parent()) layer->SetAsLastSibling();  // above what came since
    // Queued each time the banner is made visible, so a show after a hide reports another
    // impression.
    Deliver([placementId](const VideoEvents&, const BannerEvents& banner) {
        if (banner.onImpression) banner.onImpression(placementId);
    });
}

bool LocalAdNetwork::bannerShown() const {
    const GameObject* strip = banner_.Get();
    return strip != nullptr && strip->activeInHierarchy();
}

// ---- interstitial

void LocalAdNetwork::LoadInterstitial(const std::string& placementId, const AdExtras& /*extras*/) {
    interstitialLoaded_ = settings_.interstitialFill;
    Log::Info(std::string(kTag) + "interstitial " + placementId + (interstitialLoaded_ ? " loaded" : " not filled"));
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& /*placementId*/) {
    // ADManager loads the next interstitial right after showing one, so the loaded flag can be
    // true while the current one is still open; the overlay check covers that time.
    return interstitialLoaded_ && overlay_.Get() == nullptr;
}

void LocalAdNetwork::ShowInterstitial(const std::string& placementId) {
    if (!IsInterstitialReady(placementId)) return;
    interstitialLoaded_ = false;  // shown once; the game asks for the next
    OpenOverlay(false, placementId);
}

}  // namespace varunel
