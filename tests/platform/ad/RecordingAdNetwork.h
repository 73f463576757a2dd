/*
 * Stands in for an ad network in tests: calls from the facade become text lines in one list, while
 * the test plays the network's part in the other direction. Lines go in through Add and come out
 * as copies through Calls; events go from Reward, PlayFailure and Close through Fire to the
 * handlers that SetVideoEvents stored. The public fields decide what the queries answer. Two
 * mutexes keep the call list and the video handlers usable from several threads; the banner
 * handlers and the location listener have no lock.
 */
#pragma once
// Test helper: an ad network that records every call the facade makes ("ShowBanner banner-id bottom") and
// lets the test fire the network's events. Readiness is set by the test.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ad/AdNetwork.h"

namespace varunel::testing {

class RecordingAdNetwork final : public AdNetwork {
public:
    // Atomic, so one thread may change it while another is inside IsAutoVideoReady; the two plain
    // fields below need a single thread.
    std::atomic<bool> videoReady = true;
    bool interstitialReady = false;
    int consentLevel = kConsentUndetermined;

    void SetChannel(const std::string& channelId) override { Add("SetChannel " + channelId); }
    void RequestUserLocation(std::shared_ptr<GetLocationListener> listener) override {
        Add("RequestUserLocation");
        // Kept in a public field so that a test can report a location itself through
        // didGetUserLocation.
        locationListener = std::move(listener);
    }
    void SetLogDebug(bool on) override { Add(std::string("SetLogDebug ") + (on ? "true" : "false")); }
    void Init(const std::string& appId, const std::string& appKey) override { Add("Init " + appId + " " + appKey); }
    int ConsentLevel() override { return consentLevel; }
    void ShowConsentDialog() override { Add("ShowConsentDialog"); }
    // A fixed answer that tests can recognise when it comes back in the "orientation 7" part of a
    // LoadBanner line.
    int ScreenOrientation() override { return 7; }
    // Only names ending in LOCATION count as granted; android.permission.READ_PHONE_STATE, for
    // example, gives false.
    bool HasPermission(const std::string& permission) override { return permission.ends_with("LOCATION"); }
    void RequestPermission(const std::string& permission) override { Add("RequestPermission " + permission); }

    void SetVideoEvents(VideoEvents events) override {
        // onClose stands for the whole set when telling attaching from detaching. It has to be
        // tested before the move below empties the argument.
        Add(events.onClose ? "SetVideoEvents" : "SetVideoEvents (none)");
        std::lock_guard guard(eventsLock);
        video = std::move(events);
    }
    void AddAutoLoadPlacements(const std::vector<std::string>& placementIds) override {
        std::string line = "AddAutoLoadPlacements";
        for (const std::string& id : placementIds) line += " " + id;
        Add(line);
    }
    bool IsAutoVideoReady(const std::string& placementId) override {
        Add("IsAutoVideoReady " + placementId);
        return videoReady;
    }
    void ShowAutoVideo(const std::string& placementId, const AdExtras& extras) override {
        std::string line = "ShowAutoVideo " + placementId;
        for (const auto& [k, v] : extras) line += " " + k + "=" + v;
        Add(line);
    }

    void SetBannerEvents(BannerEvents events) override {
        Add(events.onImpression ? "SetBannerEvents" : "SetBannerEvents (none)");
        banner = std::move(events);
    }
    void LoadBanner(const std::string& placementId, const BannerExtras& extras) override {
        Add("LoadBanner " + placementId + " " + std::to_string(extras.size.width) + "x" + std::to_string(extras.size.height) +
            (extras.size.inPixels ? "px" : "") + " width " + std::to_string(extras.inlineAdaptiveWidth) + " orientation " +
            std::to_string(extras.inlineAdaptiveOrientation));
    }
    void ShowBanner(const std::string& placementId, BannerPosition) override { Add("ShowBanner " + placementId + " bottom"); }
    void ReshowBanner(const std::string& placementId) override { Add("ReshowBanner " + placementId); }
    void HideBanner(const std::string& placementId) override { Add("HideBanner " + placementId); }

    void LoadInterstitial(const std::string& placementId, const AdExtras& extras) override {
        std::string line = "LoadInterstitial " + placementId;
        for (const auto& [k, v] : extras) line += " " + k + "=" + v;
        Add(line);
    }
    bool IsInterstitialReady(const std::string& placementId) override {
        Add("IsInterstitialReady " + placementId);
        return interstitialReady;
    }
    void ShowInterstitial(const std::string& placementId) override { Add("ShowInterstitial " + placementId); }

    // ---- firing the network's events (any thread)
    void Reward() { Fire([](const VideoEvents& e) { e.onReward("{\"reward\":1}"); }); }
    void PlayFailure() { Fire([](const VideoEvents& e) { e.onPlayFailure("no fill"); }); }
    void Close() { Fire([](const VideoEvents& e) { e.onClose("{}"); }); }

    std::vector<std::string> Calls() const {
        // The copy is made under the lock, so a caller can walk the result while other threads go
        // on adding lines.
        std::lock_guard guard(callsLock);
        return calls;
    }
    // The calls that start with `prefix`.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> found;
        // Filters the copy, so the lock is not held here and is not taken twice. A prefix also
        // matches longer names: "SetVideoEvents" finds "SetVideoEvents (none)" too.
        for (const std::string& c : Calls())
            if (c.starts_with(prefix)) found.push_back(c);
        return found;
    }
    void ClearCalls() {
        std::lock_guard guard(callsLock);
        calls.clear();
    }

    std::shared_ptr<GetLocationListener> locationListener;
    BannerEvents banner;

private:
    // Runs f with eventsLock held, so handlers cannot be replaced halfway through an event. A
    // handler must therefore not call SetVideoEvents on the same thread, as the mutex is not
    // recursive. With no onClose set, the event is dropped.
    template <class F>
    void Fire(F f) {
        std::lock_guard guard(eventsLock);
        if (video.onClose) f(video);
    }
    void Add(std::string call) {
        std::lock_guard guard(callsLock);
        calls.push_back(std::move(call));
    }
    mutable std::mutex callsLock;
    std::mutex eventsLock;
    std::vector<std::string> calls;
    VideoEvents video;
};

}  // namespace varunel::testing
