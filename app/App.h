#pragma once
// One run of the game from parsed options: paths, preferences, engine and backend, the first scene, the
// frame loop. Returns the process exit code.

#include "app/AppOptions.h"

namespace varunel {

// 0 after the requested frames (or a stop request); 1 when the first scene does not load.
int RunApp(const AppOptions& options);

}  // namespace varunel
