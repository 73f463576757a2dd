#pragma once
// The rectangle every object carries: where it sits in its parent's rectangle and how big it is, in design
// units with y up. It works the way UI rectangles usually do: the anchors pick a region of the parent's
// rectangle (a point when anchorMin == anchorMax), `sizeDelta` is added to that region's size, and
// `anchoredPosition` places this rectangle's pivot relative to the anchor reference point (the anchors'
// point under this pivot). Root objects lie in the world's canvas rectangle (0, 0)–(width, height).

#include "engine/core/Math.h"

namespace varunel {

class GameObject;

class RectTransform {
public:
    // ---- authored values; read and written directly, every query below follows them at once
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};       // 0..1 inside this rectangle; origin of local space and of rotation/scale
    Vector2 anchoredPosition{};      // pivot relative to the anchor reference point
    Vector2 sizeDelta{100, 100};     // size added to the anchored region's size (the size itself when unstretched)
    Vector3 localScale{1, 1, 1};
    float localRotation = 0;         // degrees about z, counter-clockwise

    // ---- local geometry
    // This rectangle's size: the parent's size × (anchorMax − anchorMin) + sizeDelta.
    Vector2 size() const;
    // This rectangle in its own local space, whose origin is the pivot.
    Rect rect() const;
    // Sets sizeDelta so that size() becomes `size` under the current anchors (what a layout does).
    void SetSize(Vector2 size);
    // The pivot's position in the parent's local space (relative to the parent's pivot); z is carried along.
    Vector3 localPosition() const;
    // Moves the pivot to `position` in the parent's local space by rewriting anchoredPosition.
    void SetLocalPosition(Vector3 position);

    // ---- world geometry (walks up the parents; cheap for UI depths)
    // Maps this rectangle's local space (pivot origin) to world space.
    Affine2 localToWorld() const;
    // The pivot's world position.
    Vector2 position() const;
    // Moves the pivot to a world position, keeping anchors, size and rotation.
    void SetPosition(Vector2 worldPosition);
    // The four world corners in the order lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector2 corners[4]) const;
    // The axis-aligned bounds of the world corners (the rectangle itself when nothing is rotated).
    Rect worldRect() const;
    Vector2 WorldToLocal(Vector2 worldPoint) const;
    // Whether a world point (a pointer position) lies inside this rectangle, rotation and scale included.
    bool ContainsWorldPoint(Vector2 worldPoint) const;

    GameObject& gameObject() const { return *owner_; }

private:
    friend class GameObject;
    explicit RectTransform(GameObject& owner) : owner_(&owner) {}

    // The parent's rectangle in the parent's local space; the canvas for root objects.
    Rect parentRect() const;
    Affine2 parentToWorld() const;

    GameObject* owner_;
    float localZ_ = 0;
};

}  // namespace varunel
