/*
 * Forwards each analytics call to one process-wide bridge, looked up through Current() every time,
 * so a bridge swapped in by SetBridge serves the very next call. Two statics carry the state: the
 * bridge pointer, kept under a lock, and the flag that lets init through once. init connects the
 * bridge before it makes the session object, whose behaviour then reports back through onStart,
 * onEnd and onExit here.
 */
#include "platform/analytics/AppLogger.h"

#include <mutex>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "platform/analytics/AppLoggerBehaviour.h"
#include "platform/analytics/CrashHandler.h"
#include "platform/analytics/local/LocalAnalyticsBridge.h"

namespace varunel::Korvane {

namespace {

// Error reports may come from any thread (crash capture), so the bridge pointer is read under a lock.
std::mutex& BridgeLock() {
    // Built on first use, so a call made during another file's static initialisation still finds a
    // live mutex.
    static std::mutex lock;
    return lock;
}
std::shared_ptr<AnalyticsBridge>& Installed() {
    static std::shared_ptr<AnalyticsBridge> bridge;
    return bridge;
}
// Read and written without the lock, which holds only while init stays a main-thread call.
bool inited = false;

// Returns a copy of the pointer: the lock is free again before the bridge's method runs, and a
// bridge replaced meanwhile lives until the call holding it returns.
std::shared_ptr<AnalyticsBridge> Current() {
    std::lock_guard guard(BridgeLock());
    std::shared_ptr<AnalyticsBridge>& bridge = Installed();
    if (!bridge) bridge = std::make_shared<LocalAnalyticsBridge>(Paths::PersistentDataPath());
    return bridge;
}

void CreateBehaviourObject() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Warning("AppLogger: no engine is running, so no session object was made");
        return;
    }
    // The behaviour marks its object persistent on its first frame.
    engine->world().CreateObject(AppLogger::kBehaviourObject).AddComponent<AppLoggerBehaviour>();
}

}  // namespace

void AppLogger::SetBridge(std::shared_ptr<AnalyticsBridge> bridge) {
    std::lock_guard guard(BridgeLock());
    Installed() = std::move(bridge);
}

std::shared_ptr<AnalyticsBridge> AppLogger::Bridge() { return Current(); }

void AppLogger::ResetForTest() { inited = false; }

void AppLogger::init(const std::string& appKey, const std::string& appChannel) {
    if (inited) {
        Log::Warning("AppLogger.init不可以被多次调用，请检查代码");
        return;
    }
    // Set before the bridge is called, so a nested init is refused. It stays set when no engine is
    // running, so a later init does not make up for the missing session object.
    inited = true;
    Current()->init(appKey, appChannel);
    CreateBehaviourObject();
}

void AppLogger::enableOnlineConfig() { Current()->enableOnlineConfig(); }

void AppLogger::enableCrashReport() {
    CrashHandler::Init();
    Current()->enableCrashReport();
}

std::string AppLogger::getOnlineConfig(const std::string& param, const std::string& def) {
    return Current()->getOnlineConfig(param, def);
}
void AppLogger::onStart() { Current()->onStart(); }
void AppLogger::onEnd() { Current()->onEnd(); }
void AppLogger::onExit() { Current()->onExit(); }
void AppLogger::onSubEnd(const std::string& stage) { Current()->onSubEnd(stage); }
void AppLogger::onEvent(const std::string& name, const std::string& stage) { Current()->onEvent(name, stage); }
void AppLogger::onUse(const std::string& item, int count, const std::string& stage) {
    Current()->onUse(item, count, stage);
}
void AppLogger::onError(const std::string& type, const std::string& message) { Current()->onError(type, message); }

}  // namespace varunel::Korvane
