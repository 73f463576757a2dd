#pragma once
// Test helper: an analytics bridge that records every call as one line ("onEvent 广告/视频 @last"), and a
// fixture piece that installs it and marks the facade initialised for the test's length.

#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsBridge.h"
#include "platform/analytics/AppLogger.h"
#include "platform/analytics/StatisticalSdkManager.h"

namespace varunel::testing {

class RecordingAnalyticsBridge final : public AnalyticsBridge {
public:
    void init(const std::string& appKey, const std::string& appChannel) override { Add("init " + appKey + " " + appChannel); }
    void enableOnlineConfig() override { Add("enableOnlineConfig"); }
    void enableCrashReport() override { Add("enableCrashReport"); }
    std::string getOnlineConfig(const std::string& param, const std::string& def) override {
        Add("getOnlineConfig " + param);
        return param == "known" ? "value" : def;
    }
    void onStart() override { Add("onStart"); }
    void onEnd() override { Add("onEnd"); }
    void onExit() override { Add("onExit"); }
    void onSubEnd(const std::string& stage) override { Add("onSubEnd " + stage); }
    void onEvent(const std::string& name, const std::string& stage) override { Add("onEvent " + name + " " + stage); }
    void onUse(const std::string& item, int count, const std::string& stage) override {
        Add("onUse " + item + " " + std::to_string(count) + " " + stage);
    }
    void onError(const std::string& type, const std::string& message) override { Add("onError " + type + " " + message); }

    std::vector<std::string> Calls() const {
        std::lock_guard guard(lock_);
        return calls_;
    }
    // The calls that start with `prefix`.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& c : Calls())
            if (c.starts_with(prefix)) found.push_back(c);
        return found;
    }

private:
    void Add(std::string call) {
        std::lock_guard guard(lock_);
        calls_.push_back(std::move(call));
    }
    mutable std::mutex lock_;
    std::vector<std::string> calls_;
};

// Installs a recording bridge and an initialised facade; puts both back when it goes.
class AnalyticsRecording {
public:
    AnalyticsRecording() {
        Korvane::AppLogger::SetBridge(bridge);
        StatisticalSdkManager::isInit = true;
    }
    ~AnalyticsRecording() {
        StatisticalSdkManager::isInit = false;
        Korvane::AppLogger::SetBridge(nullptr);
    }
    AnalyticsRecording(const AnalyticsRecording&) = delete;
    AnalyticsRecording& operator=(const AnalyticsRecording&) = delete;

    std::shared_ptr<RecordingAnalyticsBridge> bridge = std::make_shared<RecordingAnalyticsBridge>();
};

}  // namespace varunel::testing
