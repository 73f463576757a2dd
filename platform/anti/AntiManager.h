#pragma once
// The anti-addiction gate: a base with three steps (initialise, start, quit) and a variant per channel.
// GetAntiManager picks it: the store kit's gate on the channel "Tap" when the channel record enables
// anti-addiction, the pass-through gate everywhere else. The game manager obtains it at the end of start-up,
// initialises it again and starts it; the outcome shows in the kit's windows, the tips banner and the log.

#include <memory>
#include <string>

#include "engine/base/Callback.h"

namespace varunel {

class AntiManager {
public:
    using VoidStringFunction = varunel::VoidStringFunction;

    virtual ~AntiManager() = default;

    int age = 0;                     // the kit's age limit for the current user
    VoidNullFunction successEvent;   // the player may play
    VoidStringFunction failEvent;    // the kit's result code followed by a reason
    bool isInit = false;
    bool isStart = false;

    // ---- in slot order
    virtual void Init();
    virtual void StartGame();
    virtual void QuitGame();

    // The gate for `channelId`, already initialised once. Whether anti-addiction is enabled comes from the
    // running game's channel record.
    static std::unique_ptr<AntiManager> GetAntiManager(const std::string& channelId);
    // Shows `mesage` in the tips banner and writes it to the log.
    static void ShowMessage(const std::string& mesage);
};

}  // namespace varunel
