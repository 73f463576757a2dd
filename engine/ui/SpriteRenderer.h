#pragma once
// A sprite drawn in the world rather than over a UI rectangle: it keeps its own size (in world units,
// which are design units) and places the sprite so that its pivot (in sprite pixels from the lower-left)
// sits on the object's position. The object's rectangle plays no part; its scale and rotation do.
// With pixelsPerUnit 1 a sprite drawn at its native size covers one design unit per sprite pixel.
// It is not a raycast target unless asked to be.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace varunel {

class SpriteRenderer : public Graphic {
public:
    SpriteRenderer();

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

    // The drawn size in world units (before the object's scale); until set, the sprite's native size
    // divided by pixelsPerUnit (zero without a sprite).
    Vector2 size() const;
    void SetSize(Vector2 size);
    // The point of the sprite that sits on the object's position, in sprite pixels from its lower-left;
    // until set, the sprite's centre.
    Vector2 pivot() const;
    void SetPivot(Vector2 pivot);
    // Sprite pixels per world unit; the pivot is divided by it.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu);

    // The drawn area in the object's local space: from −pivot / pixelsPerUnit, `size` big.
    Rect LocalBounds() const;

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;
    bool ContainsPoint(Vector2 worldPoint) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Vector2 size_{};
    Vector2 pivot_{};
    float pixelsPerUnit_ = 1;
    bool sizeSet_ = false;
    bool pivotSet_ = false;
};

}  // namespace varunel
