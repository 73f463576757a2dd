/*
 * Gives a collider its identity, its world-space shape and its place in the physics system.
 * Enabling adds it to the engine's Physics2D and disabling removes it, which also ends its
 * contacts; in a world without an engine both do nothing.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"

namespace varunel {
namespace {

std::uint64_t NextColliderId() {
    static std::uint64_t last = 0;
    return ++last;
}

Physics2D* PhysicsOf(const Collider2D& collider) {
    Engine* engine = collider.gameObject().world().engine();
    return engine != nullptr ? &Physics2D::Of(*engine) : nullptr;
}

}  // namespace

Collider2D::Collider2D() : id_(NextColliderId()) {}

void Collider2D::WorldPieces(std::vector<ShapePiece>& out) const {
    const Affine2 toWorld = rectTransform().localToWorld();
    // The lengths of the mapped axes give the scales whatever the rotation: a = 3, b = 4 gives 5.
    const float sx = std::sqrt(toWorld.a * toWorld.a + toWorld.b * toWorld.b);
    const float sy = std::sqrt(toWorld.c * toWorld.c + toWorld.d * toWorld.d);
    AppendPieces(toWorld, std::max(sx, sy), out);
}

void Collider2D::OnEnable() {
    if (Physics2D* physics = PhysicsOf(*this)) physics->Add(*this);
}

void Collider2D::OnDisable() {
    if (Physics2D* physics = PhysicsOf(*this)) physics->Remove(*this);
}

}  // namespace varunel
