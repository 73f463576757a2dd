/*
 * Copies a collider by trying one concrete type after another with dynamic_cast. The matching
 * branch adds that component to the target and copies the values particular to the shape. The
 * branches then meet to copy what they have in common through the base type.
 */
#include "services/expand2d/ExpandCollider.h"

#include "engine/base/Log.h"
#include "engine/physics2d/ShapeColliders2D.h"

namespace varunel::Expand {

Collider2D* CopyCollider(GameObject& go, const Collider2D& collider) {
    Collider2D* copy = nullptr;
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
        auto& made = go.AddComponent<BoxCollider2D>();
        made.size = box->size;
        copy = &made;
    } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        auto& made = go.AddComponent<CircleCollider2D>();
        made.radius = circle->radius;
        copy = &made;
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider2D*>(&collider)) {
        auto& made = go.AddComponent<CapsuleCollider2D>();
        made.size = capsule->size;
        made.direction = capsule->direction;
        copy = &made;
    } else if (const auto* edge = dynamic_cast<const EdgeCollider2D*>(&collider)) {
        auto& made = go.AddComponent<EdgeCollider2D>();
        made.edgeRadius = edge->edgeRadius;
        copy = &made;
    } else {
        Log::Error("未实现的碰撞类型");
        return nullptr;
    }
    // Both fields belong to the base class, so a branch for a new shape sets just its own values,
    // but it must also set copy, which is dereferenced here without a test.
    copy->offset = collider.offset;
    copy->isTrigger = collider.isTrigger;
    return copy;
}

}  // namespace varunel::Expand
