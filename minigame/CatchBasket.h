#pragma once
// The player's basket: it follows a pressed pointer (a finger or the mouse held down) across the field and
// moves with the arrow keys, a step for each press and steadily while a key is held. It never leaves the
// field's width.

#include "engine/core/Behaviour.h"

namespace varunel {

class CatchBasket : public Behaviour {
public:
    float speed = 900;      // design units a second while an arrow key is held
    float keyStep = 90;     // design units for each press
    float minX = 90;        // the basket's centre stays within these world x values
    float maxX = 990;

    // Moves the centre to world x (clamped).
    void MoveTo(float x);

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
    int held_ = 0;  // −1 left, +1 right, 0 none
};

}  // namespace varunel
