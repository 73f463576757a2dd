/*
 * Tests what a Text component puts in the canvas's draw list, without looking at pixels. A test
 * places a Text in the engine's world, steps the engine so the canvas builds its mesh, then reads
 * the vertices back as rectangles and colours. Layout questions such as preferred sizes and best
 * fit are asked of the Text directly, with no frame run first. The expected numbers lean on the
 * component's defaults, a font size of 44 and a line spacing of 1.25. Glyph images come from the
 * shared font cache, which outlives a single test, so rasterisation is compared with a count taken
 * earlier in the same test.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/core/World.h"
#include "engine/text/Fonts.h"
#include "engine/text/GlyphCache.h"
#include "engine/ui/Canvas.h"

namespace varunel {
namespace {

constexpr double kFrame = 1.0 / 60;

// A text whose rectangle's lower-left corner is at (x, y) of the canvas.
Text& MakeText(World& world, const char* utf8, Rect rect) {
    GameObject& object = world.CreateObject("Text");
    RectTransform& rt = object.rectTransform();
    // Both anchors sit on one point, so sizeDelta below is the full size rather than a difference
    // from the parent's size.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = rect.min();
    rt.sizeDelta = rect.size();
    Text& text = object.AddComponent<Text>();
    text.text = utf8;
    return text;
}

// Each drawn quad as its world rectangle (from its first and third vertices) and vertex colour.
struct DrawnQuad {
    Rect rect;
    Color32 color;
    friend bool operator==(const DrawnQuad&, const DrawnQuad&) = default;
};

// Relies on four vertices per quad with the first and third at opposite corners. Eight vertices
// give quads at 0 and 4; an empty list gives an empty result.
std::vector<DrawnQuad> Quads(const DrawList& list) {
    std::vector<DrawnQuad> out;
    const auto v = list.vertices();
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        const Vector2 a = v[i].position, c = v[i + 2].position;
        // Taking the minimum and maximum makes the result independent of which diagonal the two
        // vertices lie on, so width and height are not negative.
        const Vector2 lo{std::min(a.x, c.x), std::min(a.y, c.y)};
        const Vector2 hi{std::max(a.x, c.x), std::max(a.y, c.y)};
        out.push_back({{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, v[i].color});
    }
    return out;
}

class TextGraphic : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can dereference
    // the cache without checking it again.
    void SetUp() override { ASSERT_TRUE(Fonts::SharedCache()) << "run scripts/deps.sh for the system fonts"; }

    // Must be declared before canvas and world, which are references initialised from it in
    // declaration order.
    Engine engine;
    Canvas& canvas = engine.GetSystem<Canvas>();
    World& world = engine.world();
};

TEST_F(TextGraphic, DrawsOneAtlasQuadPerGlyphInsideItsRect) {
    Text& text = MakeText(world, "中文 ab⁺", {100, 200, 400, 100});
    engine.Step(kFrame);
    const auto quads = Quads(canvas.drawList());
    ASSERT_EQ(quads.size(), 5u);  // the space draws nothing
    GlyphCache& cache = *Fonts::SharedCache();
    for (const auto& command : canvas.drawList().commands()) {
        bool isPage = false;
        // Pages are matched by address: the command must point at one of the cache's own textures,
        // not at one that merely looks the same.
        for (int p = 0; p < cache.pageCount(); ++p) isPage |= command.texture == cache.page(p).get();
        EXPECT_TRUE(isPage);
    }
    for (const auto& q : quads) {
        EXPECT_GE(q.rect.x, 100);
        EXPECT_LE(q.rect.x + q.rect.width, 500);
        EXPECT_LE(q.rect.y + q.rect.height, 300);  // upper-left: the first line hangs from the top
        // The first line is 44 * 1.25 = 55 units high, so the ink must lie between y = 245 and y =
        // 300.
        EXPECT_GE(q.rect.y, 300 - 44 * 1.25f);
        EXPECT_EQ(q.color, Color32::From(text.color));
    }
    for (size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].rect.x, quads[i - 1].rect.x);  // left to right
}

TEST_F(TextGraphic, RebuildsInTheFrameAFieldChangesAndNotOtherwise) {
    Text& text = MakeText(world, "交卷铃响了", {0, 0, 600, 200});
    engine.Step(kFrame);
    // The first frame builds the mesh and fills the cache, so the counts are taken after it and
    // later checks compare against them.
    const int rebuilds = canvas.renderer().meshRebuilds();
    const int rasterised = Fonts::SharedCache()->rasterisedCount();
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(canvas.renderer().meshRebuilds(), rebuilds);
    EXPECT_EQ(Fonts::SharedCache()->rasterisedCount(), rasterised);

    text.text = "交卷";
    engine.Step(kFrame);
    EXPECT_EQ(Quads(canvas.drawList()).size(), 2u);
    text.alignment = TextAnchor::UpperRight;
    engine.Step(kFrame);
    // The ink of the last glyph may end a little before its advance does, hence the tolerance of 8
    // units around the right edge at 600.
    EXPECT_NEAR(Quads(canvas.drawList()).back().rect.x + Quads(canvas.drawList()).back().rect.width, 600, 8);
    // Two fields changed, each followed by its own frame, so exactly two rebuilds are added to the
    // count.
    EXPECT_EQ(canvas.renderer().meshRebuilds(), rebuilds + 2);
    EXPECT_EQ(Fonts::SharedCache()->rasterisedCount(), rasterised);  // the same glyphs, moved

    text.gameObject().rectTransform().localScale = {0.8f, 0.8f, 1};  // a pop stretches, it does not rasterise
    engine.Step(kFrame);
    EXPECT_EQ(Fonts::SharedCache()->rasterisedCount(), rasterised);
}

TEST_F(TextGraphic, ASizeQueryAfterAChangeStillRedrawsTheNewText) {
    Text& text = MakeText(world, "交卷铃响了", {0, 0, 600, 200});
    engine.Step(kFrame);
    text.text = "交卷";
    // This read computes a layout from the new string before the canvas has seen the change. If
    // reading used up the record of the change, the next frame would still show the five old
    // quads.
    EXPECT_GT(text.preferredWidth(), 0);  // a layout group asks for sizes before the render phase
    (void)text.layout();
    engine.Step(kFrame);
    EXPECT_EQ(Quads(canvas.drawList()).size(), 2u);
}

TEST_F(TextGraphic, TypewriterTailIsHiddenWithoutMovingWhatIsShown) {
    const std::string full = "他说：“你好，世界。”然后 he left 了。";
    Text& text = MakeText(world, full.c_str(), {0, 0, 300, 400});
    text.alignment = TextAnchor::MiddleCenter;
    engine.Step(kFrame);
    const auto all = Quads(canvas.drawList());
    // Reveal the first n glyphs by hiding the rest, as the dialogue box does, at byte offsets of whole
    // characters.
    size_t inked = 0;  // characters before `at` that draw a quad (all but spaces)
    // Runs up to and including full.size(), where the tag stands at the very end and the whole
    // text is visible.
    for (size_t at = 0; at <= full.size(); ++at) {
        // Skips UTF-8 continuation bytes, whose top two bits are 10, so the tag cannot split a
        // character. The first character takes bytes E4 BB 96, so offsets 1 and 2 are passed over
        // and 3 is the next one tried.
        if (at < full.size() && (static_cast<unsigned char>(full[at]) & 0xC0) == 0x80) continue;
        // The tag has zero alpha and is not closed, so it covers the rest of the string while the
        // hidden characters still take part in wrapping and centring.
        text.text = full.substr(0, at) + "<color=#00000000>" + full.substr(at);
        engine.Step(kFrame);
        const auto partial = Quads(canvas.drawList());
        // Hidden glyphs leave no quads at all, rather than transparent ones: at offset 0 the list
        // is empty.
        ASSERT_EQ(partial.size(), inked) << at;
        for (size_t i = 0; i < partial.size(); ++i) EXPECT_EQ(partial[i], all[i]) << at << " " << i;
        // Counted after the checks, so that the character at this offset is first expected in the
        // next round.
        if (at < full.size() && full[at] != ' ') ++inked;
    }
    EXPECT_EQ(inked, all.size());
}

TEST_F(TextGraphic, GlyphsAreRasterisedAtTheCanvasScale) {
    // 540 × 960 is half of the 1080 × 1920 design size in both directions, which gives the scale
    // of 0.5 asserted below.
    Engine small(std::make_unique<HeadlessBackend>(Vector2Int{540, 960}));
    Canvas& halfCanvas = small.GetSystem<Canvas>();
    ASSERT_FLOAT_EQ(halfCanvas.scale(), 0.5f);
    MakeText(small.world(), "中", {0, 0, 400, 100});
    small.Step(kFrame);
    const auto quads = Quads(halfCanvas.drawList());
    ASSERT_EQ(quads.size(), 1u);
    const GlyphImage image = Fonts::SharedCache()->Image(22, U'中');  // 44 design units at half scale
    // The image is measured in pixels and the quad in canvas units, so at half scale one pixel
    // covers two units.
    EXPECT_FLOAT_EQ(quads[0].rect.width, static_cast<float>(image.size.x) * 2);
    EXPECT_FLOAT_EQ(quads[0].rect.height, static_cast<float>(image.size.y) * 2);
}

TEST_F(TextGraphic, PreferredSizesFollowTextAndWidth) {
    Text& text = MakeText(world, "中文字", {0, 0, 100, 10});
    const float advance = static_cast<float>(Fonts::SharedCache()->Advance(44, U'中'));
    // The preferred width ignores wrapping: it is that of all three characters on one line, though
    // the rectangle is just 100 wide.
    EXPECT_FLOAT_EQ(text.preferredWidth(), 3 * advance);
    EXPECT_FLOAT_EQ(text.preferredHeight(), 2 * 44 * 1.25f);  // two lines in 100 units
    text.text = "中文字\n中文字中文字";
    // The longest line decides: the second has six characters, the first three.
    EXPECT_FLOAT_EQ(text.preferredWidth(), 6 * advance);
    text.gameObject().rectTransform().sizeDelta = {1000, 10};
    // At 1000 units nothing wraps, so the two lines now come from the line break alone.
    EXPECT_FLOAT_EQ(text.preferredHeight(), 2 * 44 * 1.25f);
    text.lineSpacing = 1;
    // Line spacing multiplies the font size, so the height drops from 110 to 88.
    EXPECT_FLOAT_EQ(text.preferredHeight(), 2 * 44);
}

TEST_F(TextGraphic, BestFitShrinksUntilTheTextFits) {
    Text& text = MakeText(world, "铃声响了，请考生停笔，把试卷翻过来放在桌上，安静离场。", {0, 0, 200, 150});
    text.bestFit = true;
    text.minFontSize = 12;
    // Asked without stepping the engine, so the size has to be worked out on demand from the
    // current fields.
    const float size = text.drawnFontSize();
    EXPECT_LT(size, 44);
    EXPECT_GE(size, 12);
    EXPECT_LE(text.layout().height, 150);
    EXPECT_GT(text.preferredHeight(), 150);  // preferred sizes stay at fontSize

    text.fontSize = size + 1;  // one size up no longer fits, so best fit gives the same size
    EXPECT_FLOAT_EQ(text.drawnFontSize(), size);
    text.text = "铃";
    // One character fits easily, and the result stops at fontSize: best fit shrinks text but does
    // not enlarge it.
    EXPECT_FLOAT_EQ(text.drawnFontSize(), size + 1);
}

}  // namespace
}  // namespace varunel
