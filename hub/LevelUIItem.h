#pragma once
// A self-contained level entry with its score and percentile, built over a UI object named with the level's
// name: a child "NotDone" shown until the level is passed, and a child "Score" (with its own children
// "Score" and "Percent", each carrying a text) shown after. A click on the object's button chooses the
// subject on the level select screen. No screen of the game makes one yet; screens that list levels with
// their percentile do.

#include <string>

#include "engine/base/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace varunel {

class LevelItem;

class LevelUIItem {
public:
    // Finds the parts by name under `ui`; a missing part logs one error naming it, and is skipped after.
    explicit LevelUIItem(GameObject& ui);
    // The button listener points back at this entry, so it stays where it was made.
    LevelUIItem(const LevelUIItem&) = delete;
    LevelUIItem& operator=(const LevelUIItem&) = delete;

    std::string levelKey;
    Handle<GameObject> notDone;
    Handle<GameObject> score;
    Handle<Text> scoreText;
    Handle<Text> percentText;
    bool isDone = false;

    // Chooses this subject on the level select screen.
    void OnClickButton();
    // "NotDone" until passed; then the score line and " 超越<p>%" with the shaped percentile in whole percent.
    void RefreshLevelState();

    // The level named levelKey in the running game's level system; null when it has none.
    LevelItem* levelItem() const;

private:
    Subscription onClick_;
};

}  // namespace varunel
