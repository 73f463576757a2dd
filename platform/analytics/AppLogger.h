#pragma once
// The static entry to the analytics service. Calls go to the bridge installed for this build; without one
// installed, the first call installs the desktop's local bridge (a file in the data directory). `init`
// connects once: a second call is refused with a warning. It also creates the persistent object
// "AppLoggerBehaviour" that reports the session's start, pauses and end. `enableCrashReport` installs the
// game's crash capture (CrashHandler) before the service's own.
//
// Any thread may call onError (crash capture runs on the thread of the error); the rest are main-thread calls.

#include <memory>
#include <string>

#include "platform/analytics/AnalyticsBridge.h"

namespace varunel::Korvane {

class AppLogger {
public:
    static constexpr const char* kBehaviourObject = "AppLoggerBehaviour";

    // The build's bridge; tests install a recording one. Null goes back to the default.
    static void SetBridge(std::shared_ptr<AnalyticsBridge> bridge);
    static std::shared_ptr<AnalyticsBridge> Bridge();
    // Forgets that init ran, as a new process would (tests).
    static void ResetForTest();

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

}  // namespace varunel::Korvane
