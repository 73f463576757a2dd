/*
 * Hides the start screen during the base start-up, then shows it through ShowLevelSelect, the same
 * path used when a level is left.
 */
#include "minigame/MiniGameManager.h"

#include "engine/base/Log.h"

namespace varunel {

void MiniGameManager::Awake() {
    if (MiniGameStart* start = startPanel.Get()) start->gameObject().SetActive(false);
    GameManager::Awake();
    ShowLevelSelect();
}

void MiniGameManager::ShowLevelSelect() {
    if (MiniGameStart* start = startPanel.Get()) start->Show();
    else Log::Error("MiniGameManager: the scene has no start screen");
}

}  // namespace varunel
