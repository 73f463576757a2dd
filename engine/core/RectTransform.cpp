/*
 * Derives all geometry on demand from the authored values and caches nothing, so a change to an
 * ancestor shows in the next query. Sizes and positions recurse up the parents until the canvas
 * ends the walk. Setters solve the same formulas backwards, storing only sizeDelta,
 * anchoredPosition and z.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace varunel {

Rect RectTransform::parentRect() const {
    const GameObject* parent = owner_->parent();
    if (parent == nullptr) {
        const Vector2 canvas = owner_->world().canvasSize();
        return {0, 0, canvas.x, canvas.y};
    }
    return parent->rectTransform().rect();
}

Affine2 RectTransform::parentToWorld() const {
    const GameObject* parent = owner_->parent();
    return parent == nullptr ? Affine2{} : parent->rectTransform().localToWorld();
}

Vector2 RectTransform::size() const {
    return Vector2::Scale(parentRect().size(), anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vector2 newSize) {
    // Under a 400-wide parent with anchors 0 to 1, a new width of 300 stores −100.
    sizeDelta = newSize - Vector2::Scale(parentRect().size(), anchorMax - anchorMin);
}

Vector3 RectTransform::localPosition() const {
    const Rect pr = parentRect();
    // A parent 400 wide with pivot 0.5 starts at x −200; anchors 0.25 to 0.75 with pivot 0 put the
    // reference at −200 + 400 × 0.25 = −100.
    const Vector2 reference = pr.min() + Vector2::Scale(pr.size(), Vector2{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                                                                           anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y});
    return Vector3(reference + anchoredPosition, localZ_);
}

void RectTransform::SetLocalPosition(Vector3 position) {
    const Vector2 current = localPosition().xy();
    // anchoredPosition adds one to one to the local position, so shifting it by the difference
    // works under any anchors.
    anchoredPosition += position.xy() - current;
    localZ_ = position.z;
}

Affine2 RectTransform::localToWorld() const {
    const Affine2 local = Affine2::TRS(localPosition().xy(), localRotation, localScale.xy());
    return parentToWorld() * local;
}

Vector2 RectTransform::position() const {
    const Affine2 m = localToWorld();
    return {m.tx, m.ty};
}

void RectTransform::SetPosition(Vector2 worldPosition) {
    // If an ancestor has zero scale, the inverse is the identity and the world position is taken
    // as local.
    const Vector2 local = parentToWorld().Inverse().TransformPoint(worldPosition);
    SetLocalPosition(Vector3(local, localZ_));
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
    const Affine2 m = localToWorld();
    const Rect r = rect();
    corners[0] = m.TransformPoint({r.x, r.y});
    corners[1] = m.TransformPoint({r.x, r.y + r.height});
    corners[2] = m.TransformPoint({r.x + r.width, r.y + r.height});
    corners[3] = m.TransformPoint({r.x + r.width, r.y});
}

Rect RectTransform::worldRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::WorldToLocal(Vector2 worldPoint) const {
    return localToWorld().Inverse().TransformPoint(worldPoint);
}

bool RectTransform::ContainsWorldPoint(Vector2 worldPoint) const {
    // In local space the rectangle is axis-aligned again, so a plain bounds test suffices even
    // when rotated.
    return rect().Contains(WorldToLocal(worldPoint));
}

}  // namespace varunel
