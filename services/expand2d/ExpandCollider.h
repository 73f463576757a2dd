#pragma once
// Copying a 2D collider onto another object (a hit area that follows a figure, a pooled copy).

#include "engine/core/GameObject.h"

namespace varunel {
class Collider2D;
}

namespace varunel::Expand {

// Adds to `go` a collider of the same shape with the shape's values (box: size; circle: radius; capsule:
// size and direction; edge: the edge radius only, not its points), then the offset and the trigger flag.
// Another kind of collider logs the error "未实现的碰撞类型" and adds nothing (null).
Collider2D* CopyCollider(GameObject& go, const Collider2D& collider);

}  // namespace varunel::Expand
