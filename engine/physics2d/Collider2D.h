#pragma once
// A 2D collider: a shape on an object, in the object's local space (origin at its pivot, moved by
// `offset`), following the object's world rectangle transform wherever it goes. Colliders take part in
// contacts while they are active and enabled; the world's Physics2D finds the pairs that touch once a frame
// and tells the trigger listeners on both objects (TriggerListener2D.h). A pair reports only when at least
// one of the two is a trigger, and two colliders on one object never pair. There are no dynamics: objects
// move because game code or a KinematicBody2D moves them.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics2d/ShapePiece.h"

namespace varunel {

class Collider2D : public Behaviour {
public:
    Collider2D();

    Vector2 offset{};
    bool isTrigger = false;

    // The shape in world space now, as convex pieces (appended to `out`).
    void WorldPieces(std::vector<ShapePiece>& out) const;
    // Unique for the process's lifetime; orders pairs so reports come in a stable order.
    std::uint64_t id() const { return id_; }

protected:
    // Appends the pieces in this object's local space scaled to world lengths: `toWorld` maps local points,
    // `radiusScale` is the larger of the world scales of x and y.
    virtual void AppendPieces(const Affine2& toWorld, float radiusScale, std::vector<ShapePiece>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t id_;
};

}  // namespace varunel
