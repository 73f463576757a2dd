#pragma once
// The analytics service as the game sees it: the calls the game makes and what it relies on of each. The
// phone build talks to the service's own library; the desktop has a local bridge of ours.

#include <string>

namespace varunel {

class AnalyticsBridge {
public:
    virtual ~AnalyticsBridge() = default;

    // Connects once; a second call is refused by the bridge with its warning.
    virtual void init(const std::string& appKey, const std::string& appChannel) = 0;
    virtual void enableOnlineConfig() = 0;
    // The service's own crash reporting (AppLogger installs the game's crash capture first).
    virtual void enableCrashReport() = 0;
    // The online parameter's value, or `def` when the service has none.
    virtual std::string getOnlineConfig(const std::string& param, const std::string& def) = 0;
    virtual void onStart() = 0;
    virtual void onEnd() = 0;
    virtual void onExit() = 0;
    virtual void onSubEnd(const std::string& stage) = 0;
    virtual void onEvent(const std::string& name, const std::string& stage) = 0;
    virtual void onUse(const std::string& item, int count, const std::string& stage) = 0;
    virtual void onError(const std::string& type, const std::string& message) = 0;
};

}  // namespace varunel
