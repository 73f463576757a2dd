#pragma once
// The catching game's start screen: what the game is, the best score so far, and the play button, which
// loads the level from its level data's asset path, registers it as the game's current level and starts it.
// It is where the level's OK button brings the player back to.

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace varunel {

class MiniGameStart : public Behaviour {
public:
    std::string levelName;  // the level of the level data this screen starts
    Handle<Button> playButton;
    Handle<Text> bestText;

    // Shows the screen with the best score and the number of plays so far.
    void Show();
    void OnClickPlay();

protected:
    void Awake() override;

private:
    std::vector<Subscription> subscriptions_;
};

}  // namespace varunel
