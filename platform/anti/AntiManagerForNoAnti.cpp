/*
 * Logs one line and fires successEvent at once, with no check between.
 */
#include "platform/anti/AntiManagerForNoAnti.h"

#include "engine/base/Log.h"

namespace varunel {

void AntiManagerForNoAnti::StartGame() {
    Log::Info("无防沉迷渠道 AntiManagerForNoAnti");
    successEvent.Invoke();
}

}  // namespace varunel
