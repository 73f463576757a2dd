#pragma once
// What every run of the game does before and right after it has an engine, whatever drives its frames
// (App.cpp: the desktop's own loop; App.web.cpp: the browser's).

#include "app/AppOptions.h"

namespace varunel {

class Engine;

// Process-wide settings from the options: paths, fonts, the raster cache, language, channel, the online
// configuration's address, the preference store, the component types scene files name.
void PrepareApp(const AppOptions& options);

// The engine's systems in their order, then the first scene. 0 when the game runs; otherwise the exit code,
// with the reason on stderr: 1 when the scene does not load, 2 for a language the table does not have.
int StartEngine(Engine& engine, const AppOptions& options);

}  // namespace varunel
