#pragma once
// The static entry to the analytics bridge. Calls go to the bridge installed for this build (the local one on
// the desktop); with none installed they do nothing and the online parameters read as their defaults.

#include <memory>
#include <string>

#include "platform/analytics/AnalyticsBridge.h"

namespace varunel {

class AppLogger {
public:
    // The build's bridge; tests install a recording one. Null removes it.
    static void SetBridge(std::shared_ptr<AnalyticsBridge> bridge);
    static AnalyticsBridge* Bridge();

    static void init(const std::string& appKey, const std::string& appChannel);
    static void enableOnlineConfig();
    static void enableCrashReport();
    static std::string getOnlineConfig(const std::string& param, const std::string& def);
    static void onStart();
    static void onEnd();
    static void onExit();
    static void onSubEnd(const std::string& stage);
    static void onEvent(const std::string& name, const std::string& stage);
    static void onUse(const std::string& item, int count, const std::string& stage);
    static void onError(const std::string& type, const std::string& message);
};

}  // namespace varunel
