#pragma once
// Clips the drawing of its object's descendants to the object's rectangle (its axis-aligned world bounds)
// and stops pointers outside it from reaching them: what a scroll view's viewport uses. The object's own
// graphics are not clipped. Masks nest: a subtree under two masks is clipped to their overlap.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace varunel {

class RectMask : public Behaviour {
public:
    // The clip rectangle in world design units.
    Rect clipRect() const;
    bool ContainsWorldPoint(Vector2 worldPoint) const { return clipRect().Contains(worldPoint); }
};

}  // namespace varunel
