#pragma once
// Moves its object at a constant `velocity` (design units a second, world space) in game time, just
// before contacts are found each frame. Nothing pushes it back: it passes through everything.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace varunel {

class KinematicBody2D : public Behaviour {
public:
    Vector2 velocity{};

    // Physics2D calls this once a frame with the frame's game time.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace varunel
