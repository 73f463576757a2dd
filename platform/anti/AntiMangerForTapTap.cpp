/*
 * Connects an anti-addiction kit to the gate's events. Init registers two handlers, StartGame
 * starts the kit, and answers come back through OnKitMessage or OnKitException. Code 500 fires
 * successEvent; 1001 and 9002 fire failEvent. Init has to come before StartGame, since the kit can
 * answer only through the handlers registered there.
 */
#include "platform/anti/AntiMangerForTapTap.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "services/GameHost.h"

namespace varunel {

AntiMangerForTapTap::AntiMangerForTapTap(std::unique_ptr<AntiAddictionKit> kit) : kit_(std::move(kit)) {}

void AntiMangerForTapTap::Init() {
    isInit = true;
    const GameHost* host = GameHost::Current();
    const std::string gameIdentifier = host != nullptr ? host->ChannelAntiId() : std::string();
    // The kit lives inside this gate, so the handlers never outlive it.
    kit_->Register(gameIdentifier, true, false, false, [this](const AntiKitMessage& m) { OnKitMessage(m); },
                   [this](const std::string& error) { OnKitException(error); });
}

void AntiMangerForTapTap::StartGame() {
    isStart = true;
    Log::Info("防沉迷startGame");
    kit_->Startup(false, Platform::deviceId() + std::string(Platform::productName()));
}

void AntiMangerForTapTap::QuitGame() {
    kit_->Logout();
    kit_->LeaveGame();
}

void AntiMangerForTapTap::OnKitMessage(const AntiKitMessage& message) {
    const int code = message.code;
    // Read before the switch, so handlers of successEvent and failEvent already find the age that
    // belongs to this result.
    age = kit_->CurrentUserAgeLimit();
    Log::Info("防沉迷code" + std::to_string(code));
    switch (code) {
        case 500:
            kit_->EnterGame();
            successEvent.Invoke();
            ShowMessage("本设备已通过防沉迷认证");
            Log::Info("玩家登录后判断当前玩家可以进行游戏");
            break;
        case 1000:
        case 1030:
        case 1095:
            // These codes fire no event; the code logged above is their only trace.
            break;
        case 1001:
            failEvent.Invoke(std::to_string(code) + "切换账号");
            break;
        case 9002:
            failEvent.Invoke(std::to_string(code) + "关闭实名窗");
            // Runs after failEvent, so listeners hear of the closed window before the kit starts
            // again.
            StartGame();
            break;
        default:
            Log::Info("当前玩家不可进行游戏 返回code为" + std::to_string(code));
            break;
    }
}

// An error is logged and shown but fires neither event.
void AntiMangerForTapTap::OnKitException(const std::string& error) {
    Log::Error("防沉迷错误");
    Log::Error(error);
    ShowMessage(error);
}

}  // namespace varunel
