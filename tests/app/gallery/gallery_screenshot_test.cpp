#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GalleryTestSupport.h"
#include "engine/core/World.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"

namespace varunel {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

float Luminance(std::uint32_t rgba) {
    const float r = static_cast<float>(rgba >> 24), g = static_cast<float>((rgba >> 16) & 0xff),
                b = static_cast<float>((rgba >> 8) & 0xff);
    return (0.299f * r + 0.587f * g + 0.114f * b) / 255;
}

bool Near(std::uint32_t rgba, std::uint32_t rgb, int tolerance = 3) {
    for (int shift : {24, 16, 8}) {
        const int a = static_cast<int>((rgba >> shift) & 0xff), b = static_cast<int>((rgb << 8 >> shift) & 0xff);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

// One character's box of a drawn text as ink (true) and background, cut from the frame.
struct Cell {
    int width = 0, height = 0;
    std::vector<bool> ink;
    int InkCount() const { return static_cast<int>(std::count(ink.begin(), ink.end(), true)); }
};

// The share of pixels where two cells of the same size disagree.
float Difference(const Cell& a, const Cell& b) {
    int differ = 0;
    for (std::size_t i = 0; i < a.ink.size() && i < b.ink.size(); ++i) differ += a.ink[i] != b.ink[i];
    return static_cast<float>(differ) / static_cast<float>(a.ink.size());
}

// The gallery drawn offscreen at 1080 x 1920 after 30 frames, as `varunel --scene gallery --screenshot`
// draws it.
class GalleryPicture : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = std::make_unique<OffscreenBackend>(Vector2Int{kWidth, kHeight});
        backend = made.get();
        engine = std::make_unique<Engine>(std::move(made));
        gallery_testing::LoadGallery(*engine);
        for (int i = 0; i < 30; ++i) engine->Step(1.0 / 60);
    }

    // The cells of each character of `text` as drawn now: the advance wide, ascent to descent high, in
    // pixels; ink is whatever is closer to the text's colour than to the background's luminance.
    std::vector<Cell> Cells(Text& text, float backgroundLuminance) {
        const TextLayoutResult& layout = text.layout();
        const Vector2 origin = text.rectTransform().worldRect().min();
        const float textLuminance = 0.299f * text.color.r + 0.587f * text.color.g + 0.114f * text.color.b;
        const float threshold = (textLuminance + backgroundLuminance) / 2;
        const bool inkIsBright = textLuminance > backgroundLuminance;
        const Canvas& canvas = engine->GetSystem<Canvas>();
        std::vector<Cell> cells;
        for (const PlacedChar& c : layout.chars) {
            const Vector2 topLeft = canvas.DesignToScreen(origin + Vector2{c.origin.x, c.origin.y + 0.9f * text.fontSize});
            Cell cell;
            cell.width = static_cast<int>(c.advance * canvas.scale());
            cell.height = static_cast<int>(1.15f * text.fontSize * canvas.scale());
            for (int y = 0; y < cell.height; ++y) {
                for (int x = 0; x < cell.width; ++x) {
                    const float l = Luminance(backend->PixelAt(static_cast<int>(topLeft.x) + x, static_cast<int>(topLeft.y) + y));
                    cell.ink.push_back(inkIsBright ? l > threshold : l < threshold);
                }
            }
            cells.push_back(std::move(cell));
        }
        return cells;
    }

    OffscreenBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
};

TEST_F(GalleryPicture, IsDrawnInThePaletteWithManyColours) {
    std::set<std::uint32_t> colours;
    int paper = 0, chalkboard = 0, seal = 0, sky = 0, leaf = 0, gold = 0;
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2) {
            const std::uint32_t p = backend->PixelAt(x, y);
            colours.insert(p);
            paper += Near(p, 0xF7F1E3);
            chalkboard += Near(p, 0x2F4F3F);
            seal += Near(p, 0xC8102E);
            sky += Near(p, 0x3A7BD5);
            leaf += Near(p, 0x2E9E5B);
            gold += Near(p, 0xD4A017);
        }
    }
    const int samples = (kWidth / 2) * (kHeight / 2);
    EXPECT_GT(colours.size(), 500u);            // text edges, art and the mesh's blends: far from a flat fill
    EXPECT_GT(paper, samples * 30 / 100);       // the paper panel covers much of the screen
    EXPECT_GT(chalkboard, samples * 10 / 100);  // and the chalkboard shows around it
    EXPECT_GT(seal, 100);
    EXPECT_GT(sky, 1000);
    EXPECT_GT(leaf, 1000);
    EXPECT_GT(gold, 1000);
}

TEST_F(GalleryPicture, ChineseLabelsAreDrawnWithRealGlyphsNotMissingGlyphBoxes) {
    struct Label {
        const char* path;
        const char* text;
        std::uint32_t background;
    };
    const Label labels[] = {
        {"Gallery/Title", "界面样例", 0x2F4F3F00},           // chalk on the chalkboard, title size
        {"Gallery/Panel/ClickLabel", "还没点过", 0xF7F1E300},  // ink on paper, label size
    };
    for (const Label& label : labels) {
        SCOPED_TRACE(label.path);
        Text& text = *engine->world().Find(label.path)->GetComponent<Text>();
        ASSERT_EQ(text.text, label.text);
        const std::vector<Cell> glyphs = Cells(text, Luminance(label.background));
        ASSERT_EQ(glyphs.size(), 4u);

        // Code points no installed font has, drawn in the same place: the missing-glyph boxes to tell apart.
        text.text = "\uE000\uE001\uE002\uE003";
        engine->Step(1.0 / 60);
        const std::vector<Cell> boxes = Cells(text, Luminance(label.background));
        ASSERT_EQ(boxes.size(), 4u);
        text.text = label.text;

        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            SCOPED_TRACE(i);
            const float share = static_cast<float>(glyphs[i].InkCount()) / static_cast<float>(glyphs[i].ink.size());
            EXPECT_GT(share, 0.08f);  // something is drawn in every cell
            EXPECT_LT(share, 0.6f);   // and it is strokes, not a filled block
            for (std::size_t j = i + 1; j < glyphs.size(); ++j) EXPECT_GT(Difference(glyphs[i], glyphs[j]), 0.1f) << j;
            EXPECT_GT(Difference(glyphs[i], boxes[i]), 0.1f);
        }
        // The comparison does see boxes as boxes: they have ink and are alike.
        EXPECT_GT(boxes[0].InkCount(), 0);
        for (std::size_t j = 1; j < boxes.size(); ++j) EXPECT_LT(Difference(boxes[0], boxes[j]), 0.05f) << j;
    }
}

}  // namespace
}  // namespace varunel
