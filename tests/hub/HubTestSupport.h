#pragma once
// Shared by the hub tests: an ad facade whose videos the test closes by hand and whose banner calls it
// counts, and an analytics bridge that records events and answers online parameters from a map.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ad/ADManager.h"
#include "platform/analytics/AnalyticsBridge.h"

namespace varunel::hub_testing {

class FakeAds : public ADManager {
public:
    bool ready = false;
    int bannerShows = 0;
    int bannerHides = 0;
    std::vector<VideoAdCallBack> pending;  // plays not yet closed, oldest first

    bool CanPlayVideo() override { return ready; }
    void PlayVideoAd(VideoAdCallBack callBack) override { pending.push_back(std::move(callBack)); }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }

    // The oldest pending video closes, rewarded or not.
    void Close(bool success) {
        if (pending.empty()) return;
        VideoAdCallBack callBack = std::move(pending.front());
        pending.erase(pending.begin());
        callBack(success);
    }
};

class RecordingBridge : public AnalyticsBridge {
public:
    std::vector<std::string> events;            // event paths in the order sent
    std::map<std::string, std::string> online;  // online parameters the service holds

    void init(const std::string&, const std::string&) override {}
    void enableOnlineConfig() override {}
    void enableCrashReport() override {}
    std::string getOnlineConfig(const std::string& param, const std::string& def) override {
        const auto found = online.find(param);
        return found != online.end() ? found->second : def;
    }
    void onStart() override {}
    void onEnd() override {}
    void onExit() override {}
    void onSubEnd(const std::string&) override {}
    void onEvent(const std::string& name, const std::string&) override { events.push_back(name); }
    void onUse(const std::string&, int, const std::string&) override {}
    void onError(const std::string&, const std::string&) override {}
};

}  // namespace varunel::hub_testing
