#include "platform/analytics/AppLogger.h"

#include <mutex>
#include <utility>

namespace varunel {

namespace {
// Error reports may come from any thread (crash capture), so the bridge pointer is read under a lock.
std::mutex& BridgeLock() {
    static std::mutex lock;
    return lock;
}
std::shared_ptr<AnalyticsBridge>& Installed() {
    static std::shared_ptr<AnalyticsBridge> bridge;
    return bridge;
}
std::shared_ptr<AnalyticsBridge> Current() {
    std::lock_guard guard(BridgeLock());
    return Installed();
}
}  // namespace

void AppLogger::SetBridge(std::shared_ptr<AnalyticsBridge> bridge) {
    std::lock_guard guard(BridgeLock());
    Installed() = std::move(bridge);
}

AnalyticsBridge* AppLogger::Bridge() { return Current().get(); }

void AppLogger::init(const std::string& appKey, const std::string& appChannel) {
    if (auto b = Current()) b->init(appKey, appChannel);
}
void AppLogger::enableOnlineConfig() {
    if (auto b = Current()) b->enableOnlineConfig();
}
void AppLogger::enableCrashReport() {
    if (auto b = Current()) b->enableCrashReport();
}
std::string AppLogger::getOnlineConfig(const std::string& param, const std::string& def) {
    auto b = Current();
    return b ? b->getOnlineConfig(param, def) : def;
}
void AppLogger::onStart() {
    if (auto b = Current()) b->onStart();
}
void AppLogger::onEnd() {
    if (auto b = Current()) b->onEnd();
}
void AppLogger::onExit() {
    if (auto b = Current()) b->onExit();
}
void AppLogger::onSubEnd(const std::string& stage) {
    if (auto b = Current()) b->onSubEnd(stage);
}
void AppLogger::onEvent(const std::string& name, const std::string& stage) {
    if (auto b = Current()) b->onEvent(name, stage);
}
void AppLogger::onUse(const std::string& item, int count, const std::string& stage) {
    if (auto b = Current()) b->onUse(item, count, stage);
}
void AppLogger::onError(const std::string& type, const std::string& message) {
    if (auto b = Current()) b->onError(type, message);
}

}  // namespace varunel
