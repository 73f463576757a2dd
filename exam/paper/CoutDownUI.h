#pragma once
// The countdown before a paper: the panel comes in, shows 3, 2, 1 with a tick and a pop each, leaves
// with its entrance tween played backward, then hides itself and lets game time run again. The game
// manager freezes game time while it shows, so everything here counts real time (its tween players must
// be set to ignore the time scale).
//
// Scene fields are the members below with their own names.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Text.h"
#include "services/audio/AudioObject.h"

namespace varunel {

class LevelItem;

class CoutDownUI : public Behaviour {
public:
    // ---- scene fields
    Handle<TweenPlayer> tp;        // entrance, played forward on Show and backward as the exit
    Handle<TweenPlayer> numberTp;  // the number's pop, restarted whenever the number changes
    Handle<Text> timeText;
    Handle<Text> message;
    AudioObject audioObject;  // tick
    AudioObject enter;        // the exit begins

    // ---- state
    float timer = 0;  // seconds left

    // Starts the countdown; the level is not read.
    void Show(LevelItem& levelItem);

protected:
    // Advances the countdown by the real duration of the last frame.
    void Update() override;
};

}  // namespace varunel
