/*
 * Shows the saved result of one named level and starts that level on a click. Both paths look the
 * level up afresh through FindLevel, so no pointer to level data is held between them. A click
 * instantiates the prefab, registers the level and hands it its item.
 */
#include "minigame/MiniGameStart.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "levels/LevelItem.h"
#include "levels/LevelSystem.h"
#include "levels/minigame/LevelObject.h"
#include "services/GameHost.h"
#include "services/lang/MutilangManager.h"

namespace varunel {
namespace {

// Gives null when no game is running or there is no level system; callers must check.
LevelItem* FindLevel(const std::string& name) {
    GameHost* host = GameHost::Current();
    LevelSystem* levels = host != nullptr ? host->GetLevelSystem() : nullptr;
    return levels != nullptr ? levels->GetItemByName(name) : nullptr;
}

}  // namespace

void MiniGameStart::Awake() {
    if (Button* b = playButton.Get()) subscriptions_.push_back(b->onClick += [this] { OnClickPlay(); });
}

void MiniGameStart::Show() {
    gameObject().SetActive(true);
    const LevelItem* item = FindLevel(levelName);
    if (Text* best = bestText.Get()) {
        // A missing level reads the same as one not yet played.
        best->text = item == nullptr || item->saveData.playCount == 0
                         ? MutilangManager::GetMuti("minigame_firstPlay")
                         : MutilangManager::GetMuti("minigame_best", {std::to_string(item->saveData.score),
                                                                      std::to_string(item->saveData.playCount)});
    }
}

void MiniGameStart::OnClickPlay() {
    GameHost* host = GameHost::Current();
    LevelItem* item = FindLevel(levelName);
    if (host == nullptr || item == nullptr) {
        Log::Error("MiniGameStart: the level data has no level \"" + levelName + "\"");
        return;
    }
    GameObject* made = Instantiate(item->config.levelAssetPath);
    LevelObject* level = made != nullptr ? made->GetComponent<LevelObject>() : nullptr;
    if (level == nullptr) {
        Log::Error("MiniGameStart: \"" + item->config.levelAssetPath + "\" holds no level object");
        // Removes an instance that lacks a LevelObject, so a failed start leaves no stray object
        // and the screen stays up.
        Destroy(made);
        return;
    }
    // Registered before Init, so code reached from Init already finds this level as the current
    // one.
    host->SetCurrentLevel(level);
    gameObject().SetActive(false);
    level->Init(*item);
}

}  // namespace varunel
