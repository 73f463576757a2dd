#pragma once
// One subject entry of the level select screen. Its object is named with the level's name; the entry shows
// the done mark (with the verdict on the best score in its child "Text") once that level is passed, and a
// tap asks the screen to open the subject.

#include <string>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace varunel {

class LevelSelect;

class LevelSelectItem : public Behaviour {
public:
    // ---- set by the scene
    Handle<Button> button;
    Handle<GameObject> doneMark;

    // ---- set by the screen
    int id = 0;  // the index in LevelSelect::items
    // The owning screen (null before Init, and once it is gone).
    LevelSelect* levelSelect() const;

    // The screen's first creation: listens to the button and to the level results, then draws the entry.
    void Init(LevelSelect& owner);
    void OnClick();
    // Done mark shown exactly when the level is passed; the verdict follows the best score.
    void RefreshLevelUIItem();

    // The verdict on a best score in the player's language ("好像发挥不太好" for 0..2, "感觉普普通通" for 3,
    // "发挥的不错" for 4 and more in Chinese).
    static std::string Verdict(int bestScore);

private:
    Handle<Behaviour> owner_;
    Subscription onClick_;
    Subscription onLevelPass_;
};

}  // namespace varunel
