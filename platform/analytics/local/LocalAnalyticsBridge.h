#pragma once
// The desktop's analytics service: every call becomes one JSON line appended to "analytics/events.jsonl"
// in the data directory, flushed at once, so a run's events can be read while it runs. When the file would
// pass its bound it is moved to "analytics/events.1.jsonl" (replacing the older one) and a new one starts,
// so the two never hold more than twice the bound. Online parameters come from "online_params.json" in the
// data directory: an object of parameter names to values, read when online parameters are enabled.
//
// Thread-safe: error reports arrive from any thread.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "engine/json/Json.h"
#include "platform/analytics/AnalyticsBridge.h"

namespace varunel {

class LocalAnalyticsBridge final : public AnalyticsBridge {
public:
    static constexpr const char* kEventsFile = "analytics/events.jsonl";
    static constexpr const char* kOlderEventsFile = "analytics/events.1.jsonl";
    static constexpr const char* kOnlineParamsFile = "online_params.json";
    static constexpr std::uintmax_t kDefaultMaxBytes = 256 * 1024;

    explicit LocalAnalyticsBridge(std::filesystem::path dataDir, std::uintmax_t maxBytes = kDefaultMaxBytes);

    void init(const std::string& appKey, const std::string& appChannel) override;
    void enableOnlineConfig() override;
    void enableCrashReport() override;
    std::string getOnlineConfig(const std::string& param, const std::string& def) override;
    void onStart() override;
    void onEnd() override;
    void onExit() override;
    void onSubEnd(const std::string& stage) override;
    void onEvent(const std::string& name, const std::string& stage) override;
    void onUse(const std::string& item, int count, const std::string& stage) override;
    void onError(const std::string& type, const std::string& message) override;

    std::filesystem::path eventsFile() const { return dir_ / kEventsFile; }

private:
    void Append(const std::string& call, Json fields);
    void ReadOnlineParams();

    std::mutex lock_;
    const std::filesystem::path dir_;
    const std::uintmax_t maxBytes_;
    std::ofstream out_;
    std::uintmax_t size_ = 0;
    bool onlineEnabled_ = false;
    std::map<std::string, std::string> online_;
};

}  // namespace varunel
