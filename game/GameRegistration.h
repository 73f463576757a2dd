#pragma once
// Makes the game-flow components nameable in scene files. Called once at start-up, before the first load.

namespace varunel {

void RegisterGameComponents();

}  // namespace varunel
