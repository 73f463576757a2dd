/*
 * Checks where a SpriteRenderer draws and where it can be hit, by comparing the bounds of the
 * generated vertices with a worked-out rectangle. Each case builds its own engine and asks the
 * canvas for a draw list directly, without stepping a frame. The hit tests then use the same
 * expected rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteRenderer.h"

namespace varunel {
namespace {

// The bounds of everything the frame draws.
Rect DrawnBounds(const DrawList& list) {
    // Starts inside out, so the first vertex sets both corners. With no vertices the size comes
    // out negative and matches no case.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const DrawVertex& v : list.vertices()) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The sprite sits with its pivot on the object's position, at its own size; the rectangle plays no part.
TEST(SpriteRenderer, DrawsItsSizeAroundThePivotWhateverTheRectangle) {
    struct Case {
        const char* what;
        float ppu;
        bool setSize;
        Vector2 size;
        bool setPivot;
        Vector2 pivot;
        Vector3 scale;
        // The pivot is in sprite pixels from the lower-left corner. In the fourth case 60 pixels
        // at 2 per unit are 30 units, so the left edge is 540 - 30 = 510, although the size is set
        // separately in units.
        Rect drawn;
    } cases[] = {
        {"native size, centred", 1, false, {}, false, {}, Vector3::One(), {480, 940, 120, 40}},
        {"ten pixels a unit", 10, false, {}, false, {}, Vector3::One(), {534, 958, 12, 4}},
        {"pivot at the lower-left", 1, false, {}, true, {0, 0}, Vector3::One(), {540, 960, 120, 40}},
        {"a size of its own", 2, true, {30, 30}, true, {60, 0}, Vector3::One(), {510, 960, 30, 30}},
        {"scaled by its object", 1, false, {}, false, {}, {2, 0.5f, 1}, {420, 950, 240, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Canvas& canvas = engine.GetSystem<Canvas>();
        GameObject& o = engine.world().CreateObject("Figure");  // its pivot at the canvas centre (540, 960)
        // A size no case expects, so a result taken from the rectangle would stand out.
        o.rectTransform().sizeDelta = {7, 7};
        o.rectTransform().localScale = c.scale;
        auto& renderer = o.AddComponent<SpriteRenderer>();
        renderer.SetSprite(Sprite::FromTexture(Texture::Make(120, 40)));
        renderer.SetPixelsPerUnit(c.ppu);
        if (c.setSize) renderer.SetSize(c.size);
        if (c.setPivot) renderer.SetPivot(c.pivot);
        const Rect drawn = DrawnBounds(canvas.BuildDrawList());
        EXPECT_NEAR(drawn.x, c.drawn.x, 1e-3);
        EXPECT_NEAR(drawn.y, c.drawn.y, 1e-3);
        EXPECT_NEAR(drawn.width, c.drawn.width, 1e-3);
        EXPECT_NEAR(drawn.height, c.drawn.height, 1e-3);
        EXPECT_FALSE(renderer.Raycast({540, 960})) << "not a raycast target by default";
        renderer.raycastTarget = true;
        // With the lower-left pivot this centre is (600, 980), far outside the 7 x 7 rectangle, so
        // the hit area has to follow what is drawn.
        EXPECT_TRUE(renderer.Raycast(c.drawn.center()));
        EXPECT_FALSE(renderer.Raycast({c.drawn.x - 1, c.drawn.y - 1}));
    }
}

}  // namespace
}  // namespace varunel
