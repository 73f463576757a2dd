#pragma once
// Every component type the game's scene files may name, registered at start-up (tests that load the
// game's scenes call it too).

namespace varunel {

// Graphics, text, widgets and layout, and the gallery's own components; calling again is harmless.
void RegisterAppComponents();

}  // namespace varunel
