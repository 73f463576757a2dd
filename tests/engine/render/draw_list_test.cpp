/*
 * Tests the way from a draw list to pixels: how rectangles gather into commands, when two lists
 * count as equal, when the rasterizer may skip a frame, and in which pixel box two lists differ. A
 * list keeps the texture's state from the moment a rectangle is added, so it matters whether a
 * list is built before or after a texture is marked changed. Lists use y up, pixel results y down.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/DrawListDiff.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

TEST(DrawList, MergesTrianglesThatShareTextureAndClip) {
    Texture atlas(4, 4);
    DrawList list;
    list.AddRect({0, 0, 10, 10}, {});
    list.AddRect({20, 0, 10, 10}, {});
    list.AddRect({0, 0, 10, 10}, {}, &atlas);
    list.PushClip({0, 0, 100, 100});
    list.AddRect({0, 0, 10, 10}, {}, &atlas);
    list.PushClip({50, 50, 100, 100});  // nested clips intersect
    list.AddRect({0, 0, 10, 10}, {}, &atlas);
    list.PopClip();
    list.PopClip();
    list.AddRect({0, 0, 10, 10}, {}, &atlas);

    const auto c = list.commands();
    // A rectangle is two triangles, or 6 indices, so the two plain ones join into one command of
    // 12. Each of the four later ones differs from its predecessor in texture or clip, which gives
    // 1 + 4 = 5 commands. The last has the same state as c[1] but must not join it, since that
    // would draw it beneath the clipped ones.
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].indexCount, 12u);
    EXPECT_EQ(c[0].texture, nullptr);
    EXPECT_EQ(c[1].texture, &atlas);
    EXPECT_TRUE(c[2].clipped);
    EXPECT_EQ(c[3].clip, (Rect{50, 50, 50, 50}));
    EXPECT_FALSE(c[4].clipped);
    EXPECT_EQ(list.triangleCount(), 12u);
}

TEST(DrawList, DropsWhatCannotBeDrawnWithAMessage) {
    testing::LogCapture log;
    DrawList list;
    const DrawVertex v[3] = {};
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    const std::uint32_t bad[3] = {0, 1, 3};
    list.AddTriangles(nullptr, v, bad);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.Has(LogKind::Error, {"index 3"}));

    // No clip is pushed at this point. The extra pop is logged and the list stays usable, which
    // the pushes below rely on.
    list.PopClip();
    EXPECT_TRUE(log.Has(LogKind::Error, {"PopClip"}));

    // Inside an empty clip nothing can show, so nothing is kept.
    list.PushClip({0, 0, 10, 10});
    // This clip starts at 20 while the outer one ends at 10, so their intersection is empty.
    list.PushClip({20, 20, 10, 10});
    list.AddRect({0, 0, 100, 100}, {});
    EXPECT_TRUE(list.empty());
}

TEST(DrawList, EqualListsDrawTheSamePixels) {
    Texture t(2, 2);
    auto build = [&](DrawList& l, float x, Color32 c) {
        l.Clear();
        l.AddRect({x, 0, 10, 10}, c, &t);
    };
    DrawList a, b;
    build(a, 0, {});
    build(b, 0, {});
    EXPECT_TRUE(a == b);
    build(b, 1, {});
    EXPECT_FALSE(a == b);
    build(b, 0, {1, 2, 3, 4});
    EXPECT_FALSE(a == b);
    build(b, 0, {});
    // b was built before the mark and a is built after it. Both name the same texture in the same
    // place, so equality has to compare the recorded texture state too, or a changed picture would
    // never reach the screen.
    t.MarkChanged();  // same geometry, new pixels
    build(a, 0, {});
    EXPECT_FALSE(a == b);
}

TEST(Rasterizer, SkipsAnUnchangedFrameAndRedrawsWhenInvalidated) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The block ends the rasterizer before the renderer is destroyed below, because its cached
        // texture copies belong to that renderer. The surface goes last, as the renderer draws
        // into it.
        Rasterizer r(renderer);
        PixelMapping mapping{1, {0, 64}, {64, 64}};
        auto texture = Texture::Make(8, 8);
        texture->Fill(Color{0, 1, 0, 1});
        DrawList list;
        list.AddRect({0, 0, 32, 32}, {}, texture.get());
        EXPECT_TRUE(r.Draw(list, mapping));
        EXPECT_FALSE(r.Draw(list, mapping));
        EXPECT_FALSE(r.Draw(list, mapping));
        EXPECT_EQ(r.framesSkipped(), 2);
        EXPECT_TRUE(r.Draw(list, mapping, Color::White()));  // another clear colour is another frame
        mapping.scale = 2;
        EXPECT_TRUE(r.Draw(list, mapping, Color::White()));  // so is another mapping
        r.Invalidate();
        EXPECT_TRUE(r.Draw(list, mapping, Color::White()));
        // Four frames were drawn with the same unchanged texture, yet its pixels were uploaded
        // once.
        EXPECT_EQ(r.uploads(), 1);
        EXPECT_EQ(r.cachedTextureCount(), 1);
        // The square covers the lower-left quarter at scale 1... and everything at scale 2.
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        // The last pixel of the bottom row: at scale 1 the square ends at x = 32 and misses it, at
        // scale 2 it reaches 64. The value is ARGB, opaque green.
        EXPECT_EQ(pixels[63 * 64 + 63], 0xFF00FF00u);

        // A texture that is gone has its copy freed at the next drawn frame, not minutes later.
        auto passing = Texture::Make(4, 4);
        DrawList other;
        other.AddRect({0, 0, 8, 8}, {}, passing.get());
        EXPECT_TRUE(r.Draw(other, mapping));
        EXPECT_EQ(r.cachedTextureCount(), 2);
        passing.reset();
        EXPECT_TRUE(r.Draw(list, mapping));
        EXPECT_EQ(r.cachedTextureCount(), 1);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace varunel

namespace varunel {
namespace {

// Three rectangles (design units, y up) drawn at one pixel per unit on a 100 x 100 target; each case
// changes the list and names the pixel box that must be found changed.
TEST(ChangedPixels, FindsTheBoxOfWhatWentAndWhatCame) {
    // Pixel y is 100 minus design y. The added glyph {20, 10, 10, 10} covers columns 20 to 30 and
    // rows 80 to 90, and the margin makes that {19, 79, 12, 12}.
    const PixelMapping mapping{1, {0, 100}, {100, 100}};
    Texture atlas(2, 2);
    auto base = [&](DrawList& l) {
        l.AddRect({0, 0, 100, 100}, {10, 10, 10, 255});
        l.AddRect({10, 10, 10, 10}, {}, &atlas);
        l.AddRect({60, 60, 20, 10}, {200, 0, 0, 255});
    };
    struct Case {
        const char* what;
        std::function<void(DrawList&)> build;
        Rect expected;  // pixels, y down, with the one-pixel margin
    };
    // The added glyph comes before the last rectangle, which moves along in the list but must not
    // count as changed. The moved one joins rows 80 to 90 with rows 60 to 70, so its box runs from
    // 59 to 91, 32 high.
    const Case cases[] = {
        {"the same list", base, {}},
        {"a glyph more in the middle",
         [&](DrawList& l) {
             l.AddRect({0, 0, 100, 100}, {10, 10, 10, 255});
             l.AddRect({10, 10, 10, 10}, {}, &atlas);
             l.AddRect({20, 10, 10, 10}, {}, &atlas);
             l.AddRect({60, 60, 20, 10}, {200, 0, 0, 255});
         },
         {19, 79, 12, 12}},
        {"a colour changed",
         [&](DrawList& l) {
             l.AddRect({0, 0, 100, 100}, {10, 10, 10, 255});
             l.AddRect({10, 10, 10, 10}, {}, &atlas);
             l.AddRect({60, 60, 20, 10}, {200, 0, 0, 128});
         },
         {59, 29, 22, 12}},
        {"moved: where it was and where it is",
         [&](DrawList& l) {
             l.AddRect({0, 0, 100, 100}, {10, 10, 10, 255});
             l.AddRect({10, 30, 10, 10}, {}, &atlas);
             l.AddRect({60, 60, 20, 10}, {200, 0, 0, 255});
         },
         {9, 59, 12, 32}},
        {"a clip cuts what shows",
         [&](DrawList& l) {
             base(l);
             l.PushClip({0, 0, 50, 50});
             l.AddRect({40, 40, 30, 30}, {});
             l.PopClip();
         },
         {39, 49, 12, 12}},
        {"the texture's pixels changed",
         [&](DrawList& l) {
             atlas.MarkChanged();
             base(l);
         },
         {9, 79, 12, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList before, after;
        // This list must be complete before c.build runs, since one case marks the atlas changed
        // and the two lists have to hold different states of it.
        base(before);
        c.build(after);
        const Rect changed = ChangedPixels(before, after, mapping);
        EXPECT_EQ(changed, c.expected);
        if (!(c.expected == Rect{})) {
            EXPECT_EQ(ChangedPixels(after, before, mapping), c.expected);  // the way back is the same box
        }
    }
}

}  // namespace
}  // namespace varunel
