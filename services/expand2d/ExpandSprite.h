#pragma once
// Where sprites are drawn: the centre of one sprite renderer, and the mean centre of an object's sprites
// (for placing effects or cameras on a figure made of several pieces).

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace varunel {
class SpriteRenderer;
}

namespace varunel::Expand {

// The renderer's world position plus the centre of its drawn area relative to its pivot,
// (size.x × 0.5 − pivot.x ÷ pixelsPerUnit, size.y × 0.5 − pivot.y ÷ pixelsPerUnit), scaled by the object's
// world scale (the product of the local scales up the tree; rotation is not applied). Logs the unscaled
// offset as two lines, "x…" and "y…".
Vector2 GetSpriteRenderCenter(const SpriteRenderer& renderer);
// The mean of GetSpriteRenderCenter over the active and enabled sprite renderers of `object` and its
// descendants; (0, 0) when there are none.
Vector2 GetObjectCenter(const GameObject& object);

}  // namespace varunel::Expand
