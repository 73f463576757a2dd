/*
 * Moves an object by its velocity while it is enabled, with Physics2D driving each move.
 */
#include "engine/physics2d/KinematicBody2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"

namespace varunel {

void KinematicBody2D::Advance(float dt) {
    if (dt == 0 || (velocity.x == 0 && velocity.y == 0)) return;
    RectTransform& rect = rectTransform();
    // At velocity 100 and dt 0.02 the object moves 2 units; a fast body can jump over a thin
    // collider between frames.
    rect.SetPosition(rect.position() + velocity * dt);
}

void KinematicBody2D::OnEnable() {
    if (Engine* engine = gameObject().world().engine()) Physics2D::Of(*engine).Add(*this);
}

void KinematicBody2D::OnDisable() {
    if (Engine* engine = gameObject().world().engine()) Physics2D::Of(*engine).Remove(*this);
}

}  // namespace varunel
