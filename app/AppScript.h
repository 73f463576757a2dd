#pragma once
// The `--script` run: plays the script file on the app's engine (its scene already loaded), then writes
// the `--screenshot` file when one was asked for.

#include "app/AppOptions.h"

namespace varunel {

class Engine;

// 0 when every line passed; 1 (with the failing line's message on stderr) otherwise. `realClock` is true
// for a window, whose frames are paced by the display instead of stepping a manual clock.
int RunAppScript(Engine& engine, const AppOptions& options, bool realClock);

}  // namespace varunel
