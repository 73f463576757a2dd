#pragma once
// The game manager of the catching game's own scene: the whole start-up of the game, over the scene's own
// one-level data, language table and score table, with its start screen standing where the level select
// screen stands in the main scene (shown at start-up and whenever a level is left).

#include "game/GameManager.h"
#include "minigame/MiniGameStart.h"

namespace varunel {

class MiniGameManager : public GameManager {
public:
    Handle<MiniGameStart> startPanel;

    void ShowLevelSelect() override;

protected:
    void Awake() override;
};

}  // namespace varunel
