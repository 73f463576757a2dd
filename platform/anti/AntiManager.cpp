/*
 * Chooses the gate for a channel and supplies default steps that merely record themselves in
 * isInit and isStart. This Init can be repeated without further effect.
 */
#include "platform/anti/AntiManager.h"

#include "engine/base/Log.h"
#include "platform/anti/AntiManagerForNoAnti.h"
#include "platform/anti/AntiMangerForTapTap.h"
#include "services/GameHost.h"

namespace varunel {

void AntiManager::Init() { isInit = true; }

void AntiManager::StartGame() { isStart = true; }

void AntiManager::QuitGame() {}

// Desktop builds count as the device: there is no authoring tool to tell apart here.
std::unique_ptr<AntiManager> AntiManager::GetAntiManager(const std::string& channelId) {
    // The pass-through gate stands unless a host is running, its record enables anti-addiction and
    // the channel is exactly "Tap".
    std::unique_ptr<AntiManager> gate = std::make_unique<AntiManagerForNoAnti>();
    const GameHost* host = GameHost::Current();
    if (host != nullptr && host->EnableAnti() && channelId == "Tap") gate = std::make_unique<AntiMangerForTapTap>();
    gate->Init();
    return gate;
}

void AntiManager::ShowMessage(const std::string& mesage) {
    // With no host running the banner is skipped, but the log line is still written.
    if (GameHost* host = GameHost::Current()) host->ShowTips(mesage);
    Log::Info(mesage);
}

}  // namespace varunel
