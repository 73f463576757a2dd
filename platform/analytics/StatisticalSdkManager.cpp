/*
 * Shapes the game's analytics calls and hands them to AppLogger. Init raises isInit as its last
 * step, and until then OnEvent, OnUse and EndLevel do nothing, while GetOnLineConfig asks the
 * bridge regardless.
 */
#include "platform/analytics/StatisticalSdkManager.h"

#include "platform/analytics/AppLogger.h"
#include "services/GameHost.h"

using varunel::Korvane::AppLogger;

#ifndef VARUNEL_ANALYTICS_ANDROID_APP_ID
#define VARUNEL_ANALYTICS_ANDROID_APP_ID ""
#endif
#ifndef VARUNEL_ANALYTICS_IOS_APP_ID
#define VARUNEL_ANALYTICS_IOS_APP_ID ""
#endif

namespace varunel {

namespace {
constexpr const char* kStage = "@last";
}

std::string StatisticalSdkManager::androidAppId = VARUNEL_ANALYTICS_ANDROID_APP_ID;
std::string StatisticalSdkManager::iosAppId = VARUNEL_ANALYTICS_IOS_APP_ID;

void StatisticalSdkManager::Init() {
    const GameHost* host = GameHost::Current();
    // Without a running host the channel goes out as an empty string. On a repeated Init only this
    // call is refused; the two below it run again.
    AppLogger::init(androidAppId, host != nullptr ? host->ChannelId() : std::string());
    AppLogger::enableOnlineConfig();
    AppLogger::enableCrashReport();
    isInit = true;
}

void StatisticalSdkManager::OnEvent(const std::vector<std::string>& msg) {
    // The emptiness check also protects front(), which is undefined on an empty vector.
    if (!isInit || msg.empty()) return;
    std::string path = msg.front();
    // {"shop", "buy", "3"} becomes "shop/buy/3"; a single element is sent as it is, without a
    // slash.
    for (std::size_t i = 1; i < msg.size(); ++i) path += "/" + msg[i];
    AppLogger::onEvent(path, kStage);
}

void StatisticalSdkManager::OnUse(const std::string& name, int count) {
    if (isInit) AppLogger::onUse(name, count, kStage);
}

void StatisticalSdkManager::EndLevel(const std::string& name) {
    if (isInit) AppLogger::onSubEnd(name);
}

void StatisticalSdkManager::StartLevel(const std::string& /*name*/) {}

void StatisticalSdkManager::SetScore(const std::string& /*levelName*/, int /*score*/) {}

std::string StatisticalSdkManager::GetOnLineConfig(const std::string& name) { return AppLogger::getOnlineConfig(name, ""); }

}  // namespace varunel
