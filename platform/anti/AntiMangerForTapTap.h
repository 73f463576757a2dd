#pragma once
// The gate of the "Tap" store: drives the store's anti-addiction kit. Every Init registers with the kit
// (the game manager's second Init registers again, with the same identifier and handlers); StartGame
// starts the kit for this device, whose verification window then decides. A closed window (code 9002)
// starts the kit again, so the verification comes back.

#include <memory>

#include "platform/anti/AntiAddictionKit.h"
#include "platform/anti/AntiManager.h"

namespace varunel {

class AntiMangerForTapTap : public AntiManager {
public:
    explicit AntiMangerForTapTap(std::unique_ptr<AntiAddictionKit> kit = MakeAntiAddictionKit());

    void Init() override;
    void StartGame() override;
    // Logs the user out of the kit, then tells it the player left.
    void QuitGame() override;

    // The kit's result: reads the age limit, then acts on the code.
    void OnKitMessage(const AntiKitMessage& message);
    void OnKitException(const std::string& error);

    AntiAddictionKit& kit() { return *kit_; }

private:
    std::unique_ptr<AntiAddictionKit> kit_;
};

}  // namespace varunel
