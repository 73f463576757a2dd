/*
 * Drops repeated pause and quit reports, storing the new state before listeners run, so a listener
 * that repeats the report causes no second callback.
 */
#include "engine/core/AppLifecycle.h"

#include "engine/base/Log.h"

namespace varunel {

AppLifecycle::AppLifecycle(Engine& /*engine*/) {}

void AppLifecycle::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Guarded("AppLifecycle.pauseChanged", [&] { pauseChanged.Invoke(paused); });
}

void AppLifecycle::NotifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    Guarded("AppLifecycle.quitting", [&] { quitting.Invoke(); });
}

}  // namespace varunel
