#pragma once
// The gate of every channel without anti-addiction: starting lets the player straight in.

#include "platform/anti/AntiManager.h"

namespace varunel {

class AntiManagerForNoAnti : public AntiManager {
public:
    // Logs, then calls successEvent; does not set isStart.
    void StartGame() override;
    void QuitGame() override {}
};

}  // namespace varunel
