#pragma once
// A timed play level (a mini-game): a time limit, lives and a score, shown by its CommonGameUI and ended by
// running out of time or lives, or by the display's close button. Concrete mini-games derive from it and
// override its operations. Whoever loads a level puts it on an object made from the level's prefab,
// registers it as the game's current level (GameHost::SetCurrentLevel) and calls Init.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/scene/AssetPath.h"
#include "levels/minigame/CommonGameUI.h"

namespace varunel {

class LevelItem;

class LevelObject : public Behaviour {
public:
    // ---- authored
    float timeLimit = 0;  // seconds; 0 or less: no time limit, no countdown, no time display
    int lifeMax = 0;      // 0 or less: no life display, and the first hit ends the level
    AssetPath sceneAsset;  // prefab of the level's world objects; may be empty
    Handle<CommonGameUI> gameUI;

    // ---- state
    int score = 0;
    float time = 0;  // seconds left
    float life = 0;  // lives left, 0 … lifeMax
    Handle<GameObject> sceneObject;
    LevelItem* levelItem = nullptr;  // the subject this level belongs to (owned by the level system)
    std::string messageText;         // the level's instruction line
    bool done = false;
    bool start = false;

    // ---- operations concrete levels may override
    // Places the level's UI in the game's UI space (stretched over it) and its world objects in the scene
    // space, reads its instruction line, readies the display and starts the level.
    virtual void Init(LevelItem& li);
    // Time and lives back to their limits; the level runs.
    virtual void GameStart();
    // Ends the level: the end panel shows (recording the result) and game time freezes. Only the first
    // call acts.
    virtual void OnDone();
    virtual void AddScore(int count);
    // The display shows the new time before a negative result is clamped to 0.
    virtual void AddTime(int count);
    // Called every frame: counts the time down in game time and ends the level when it runs out.
    virtual void OnUpdate();
    // Takes lives (a negative damage gives some back, never beyond lifeMax); none left ends the level.
    virtual void Hit(int damage);

    // Authoring help: stores the first CommonGameUI among the level's descendants in gameUI (Init does it
    // when gameUI was left unset).
    void Reset();

protected:
    void Update() override;
    // Takes the level's world objects with it.
    void OnDestroy() override;
};

}  // namespace varunel
