/*
 * Checks how a screen size in pixels turns into a scale, a canvas in design units and bars at the
 * sides, first on CanvasMapping alone and then on the Canvas system of a running engine. A table
 * of screens feeds one parameterised test, which compares the mapping with expected numbers and
 * maps points in both directions. The last test resizes a headless screen and steps the engine
 * before it looks at the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasMapping.h"

namespace varunel {
namespace {

struct MappingCase {
    const char* what;
    Vector2Int screen;
    float scale;
    Vector2 designSize;
    float barPixels;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MappingCase; failures then show the description instead of raw bytes.
void PrintTo(const MappingCase& c, std::ostream* out) { *out << c.what; }

class CanvasMappingTable : public ::testing::TestWithParam<MappingCase> {};

TEST_P(CanvasMappingTable, FitsTheDesignCanvasAndMapsPointsBothWays) {
    const MappingCase& c = GetParam();
    const CanvasMapping m = CanvasMapping::ForScreen(c.screen);
    EXPECT_NEAR(m.scale, c.scale, 1e-5f);
    EXPECT_NEAR(m.designSize.x, c.designSize.x, 1e-3f);
    EXPECT_NEAR(m.designSize.y, c.designSize.y, 1e-2f);
    EXPECT_NEAR(m.coverBarPixels, c.barPixels, 1e-3f);
    EXPECT_EQ(m.hasCoverBars(), c.barPixels > 0);

    const float w = static_cast<float>(c.screen.x), h = static_cast<float>(c.screen.y);
    // The canvas's lower-left corner is the bottom of the screen after the left bar; its upper-right corner
    // is the top of the screen before the right bar.
    const Vector2 lowerLeft = m.DesignToScreen({0, 0});
    EXPECT_NEAR(lowerLeft.x, c.barPixels, 1e-3f);
    // Screen y grows downwards and design y upwards, so design y 0 lands on pixel row h: for 1200
    // x 1920 the corner is at pixel (60, 1920).
    EXPECT_NEAR(lowerLeft.y, h, 1e-2f);
    const Vector2 upperRight = m.DesignToScreen(m.designSize);
    EXPECT_NEAR(upperRight.x, w - c.barPixels, 1e-2f);
    EXPECT_NEAR(upperRight.y, 0, 1e-2f);

    // Screen to design inverts design to screen, including points on the bars.
    for (Vector2 pixel : {Vector2{0, 0}, Vector2{w / 2, h / 2}, Vector2{w - 1, h - 1}, Vector2{w / 3, 7}}) {
        // Points on a bar are not clamped: on the 1920 x 1080 screen, pixel x 0 becomes (0 -
        // 656.25) / 0.5625, about -1166.7 design units.
        const Vector2 design = m.ScreenToDesign(pixel);
        const Vector2 back = m.DesignToScreen(design);
        EXPECT_NEAR(back.x, pixel.x, 1e-2f);
        EXPECT_NEAR(back.y, pixel.y, 1e-2f);
    }
    // The screen centre is the canvas centre.
    const Vector2 centre = m.ScreenToDesign({w / 2, h / 2});
    EXPECT_NEAR(centre.x, 540, 1e-2f);
    EXPECT_NEAR(centre.y, m.designSize.y / 2, 1e-2f);

    // The rasteriser's mapping agrees with the canvas mapping.
    const PixelMapping p = m.pixelMapping();
    const Vector2 viaPixels = p.ToPixels({123, 456});
    const Vector2 viaCanvas = m.DesignToScreen({123, 456});
    EXPECT_NEAR(viaPixels.x, viaCanvas.x, 1e-3f);
    EXPECT_NEAR(viaPixels.y, viaCanvas.y, 1e-2f);
}

// In these rows the scale is the smaller of width / 1080 and height / 1920. For 500 x 1500 the
// width decides with 0.463, and the canvas grows to 1500 / 0.463 = 3240 units in height. For 1920
// x 1080 the height decides with 0.5625, so the canvas covers 607.5 pixels and leaves 656.25 on
// either side.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasMappingTable,
    ::testing::Values(MappingCase{"design size", {1080, 1920}, 1.0f, {1080, 1920}, 0},
                      MappingCase{"desktop window", {540, 960}, 0.5f, {1080, 1920}, 0},
                      MappingCase{"taller phone 19.5:9", {1080, 2340}, 1.0f, {1080, 2340}, 0},
                      MappingCase{"tall and narrow", {500, 1500}, 500.0f / 1080, {1080, 3240}, 0},
                      MappingCase{"landscape monitor", {1920, 1080}, 1080.0f / 1920, {1080, 1920}, (1920 - 607.5f) / 2},
                      MappingCase{"a little wider", {1200, 1920}, 1.0f, {1080, 1920}, 60},
                      MappingCase{"tablet 3:4", {1536, 2048}, 2048.0f / 1920, {1080, 1920}, (1536 - 1152) / 2.0f}),
    [](const ::testing::TestParamInfo<MappingCase>& p) {
        std::string name = p.param.what;
        // Test names may hold only letters, digits and underscores and must be unique, so two
        // descriptions must not differ in punctuation alone; "tablet 3:4" becomes tablet_3_4.
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(CanvasMapping, UnusableScreenSizesFallBackToTheDesignSize) {
    for (Vector2Int bad : {Vector2Int{0, 0}, Vector2Int{-5, 100}, Vector2Int{100, 0}}) {
        const CanvasMapping m = CanvasMapping::ForScreen(bad);
        EXPECT_FLOAT_EQ(m.scale, 1);
        EXPECT_EQ(m.designSize, (Vector2{1080, 1920}));
    }
}

TEST(CanvasMapping, CoverBarsLieJustOutsideTheCanvas) {
    const CanvasMapping m = CanvasMapping::ForScreen({1920, 1080});
    const Rect left = m.leftCoverBar(), right = m.rightCoverBar();
    EXPECT_NEAR(left.x + left.width, 0, 1e-3f);
    EXPECT_NEAR(right.x, 1080, 1e-3f);
    EXPECT_NEAR(left.width * m.scale, m.coverBarPixels, 1e-3f);
    EXPECT_NEAR(right.width * m.scale, m.coverBarPixels, 1e-3f);
    EXPECT_FLOAT_EQ(left.height, 1920);
    EXPECT_EQ(CanvasMapping::ForScreen({540, 960}).leftCoverBar(), Rect{});
}

TEST(Canvas, FollowsTheScreenSizeAndSetsTheWorldCanvas) {
    auto backend = std::make_unique<HeadlessBackend>(Vector2Int{540, 960});
    // Taken before the move: the engine then owns the backend, but the object keeps its address,
    // so the reference holds while the engine lives.
    HeadlessBackend& screen = *backend;
    Engine engine(std::move(backend));
    Canvas& canvas = engine.GetSystem<Canvas>();
    EXPECT_FLOAT_EQ(canvas.scale(), 0.5f);
    EXPECT_EQ(canvas.parentRect(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(canvas.screenSize(), (Vector2Int{540, 960}));

    // A taller screen grows the canvas in the next frame's input phase, before anything updates.
    screen.SetScreenSize({1080, 2340});
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.world().canvasSize(), (Vector2{1080, 2340}));
    EXPECT_EQ(canvas.parentRect(), (Rect{0, 0, 1080, 2340}));
    EXPECT_NEAR(canvas.ScreenToDesign({540, 0}).y, 2340, 1e-3f);

    // A wider one keeps 1080 x 1920 and draws the cover bars last, over everything.
    screen.SetScreenSize({1920, 1080});
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.world().canvasSize(), (Vector2{1080, 1920}));
    const DrawList& list = canvas.drawList();
    // The world has no graphics, so the two bars at two triangles each are the whole list; vertex
    // 4 below starts the second bar.
    ASSERT_EQ(list.triangleCount(), 4u);
    EXPECT_LT(list.vertices()[0].position.x, 0);
    EXPECT_GE(list.vertices()[4].position.x, 1080);
}

}  // namespace
}  // namespace varunel
