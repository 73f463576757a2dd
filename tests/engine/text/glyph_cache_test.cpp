/*
 * Compares the glyph atlas with what SDL_ttf draws and with the meshes that read from it, using
 * the fonts installed on the system. Build takes UTF-8 text through decoding, rich-text parsing
 * and layout to quads, and glyphs are rasterised into the cache's pages on the way. Several tests
 * follow a quad or glyph image back to its page and sum the alpha there to see that ink is
 * present. The packer that places rectangles on a page is also tested alone, without fonts.
 */
#include "engine/text/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "TextTestSupport.h"
#include "engine/text/TextMesh.h"
#include "engine/text/Utf8.h"

namespace varunel {
namespace {

using text_testing::MakeSystemCache;

TextSettings Settings(float width, float fontSize = 44, float pixelsPerUnit = 1) {
    TextSettings s;
    s.size = {width, 1000};
    s.fontSize = fontSize;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

TextMesh Build(GlyphCache& cache, const char* utf8, const TextSettings& settings) {
    return BuildTextMesh(cache, ParseRichText(DecodeUtf8(utf8), Color::White()), settings);
}

// Adds up the low byte of each pixel, its alpha, from at up to but not including at + size. A sum
// of 0 means the area has no ink.
int AlphaSum(const Texture& page, Vector2Int at, Vector2Int size) {
    int sum = 0;
    for (int y = at.y; y < at.y + size.y; ++y)
        for (int x = at.x; x < at.x + size.x; ++x) sum += static_cast<int>(page.PixelAt(x, y) & 0xFF);
    return sum;
}

TEST(GlyphCache, FallbackFontDrawsSymbolsTheCjkFontLacks) {
    auto cache = MakeSystemCache();
    ASSERT_TRUE(cache);
    FontSet& fonts = cache->fonts();
    TTF_Font* primary = fonts.Get(FontSlot::Primary, 44);
    TTF_Font* fallback = fonts.Get(FontSlot::Fallback, 44);
    ASSERT_TRUE(primary && fallback);
    // Guards the test's premise: if the primary font had ⁺, the lookups below would not reach the
    // fallback.
    EXPECT_FALSE(TTF_GlyphIsProvided32(primary, U'⁺')) << "the CJK font has ⁺ after all; pick another probe";
    for (char32_t cp : std::u32string(U"⁺⁻⁵₀₅₆₈₉")) {
        const FontSlot slot = fonts.SlotFor(cp);
        EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.Get(slot, 44), cp)) << static_cast<unsigned>(cp);
        EXPECT_GT(cache->Advance(44, cp), 0) << static_cast<unsigned>(cp);
    }
    EXPECT_EQ(fonts.SlotFor(U'⁺'), FontSlot::Fallback);
    EXPECT_EQ(fonts.SlotFor(U'中'), FontSlot::Primary);
    EXPECT_EQ(fonts.SlotFor(U'a'), FontSlot::Primary);

    const GlyphImage plus = cache->Image(44, U'⁺');
    ASSERT_GE(plus.page, 0);
    EXPECT_GT(AlphaSum(*cache->page(plus.page), plus.atlasPosition, plus.size), 0);
    EXPECT_GT(plus.top, 0);  // a superscript sits above the baseline
}

TEST(GlyphCache, AtlasHoldsExactlyTheInkSdlTtfRenders) {
    auto cache = MakeSystemCache();
    ASSERT_TRUE(cache);
    for (char32_t cp : std::u32string(U"中g⁺")) {
        const GlyphImage image = cache->Image(44, cp);
        ASSERT_GE(image.page, 0);
        TTF_Font* font = cache->fonts().Get(cache->fonts().SlotFor(cp), 44);
        SDL_Surface* fresh = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
        ASSERT_TRUE(fresh);
        SDL_LockSurface(fresh);
        int freshSum = 0;
        for (int y = 0; y < fresh->h; ++y) {
            for (int x = 0; x < fresh->w; ++x) {
                std::uint32_t pixel;
                // Rows are pitch bytes apart, which can exceed w * 4. A blended glyph is a 32-bit
                // ARGB surface, so the top byte is the alpha; equal sums mean that no ink was cut
                // off or added on the way to the atlas.
                std::memcpy(&pixel, static_cast<const char*>(fresh->pixels) + y * fresh->pitch + x * 4, 4);
                freshSum += static_cast<int>(pixel >> 24);
            }
        }
        SDL_UnlockSurface(fresh);
        SDL_FreeSurface(fresh);
        EXPECT_EQ(AlphaSum(*cache->page(image.page), image.atlasPosition, image.size), freshSum)
            << static_cast<unsigned>(cp);
    }
    // 中 is drawn inside the em box on the baseline: ink above and a little below it.
    const GlyphImage zhong = cache->Image(44, U'中');
    const LineMetrics line = cache->Line(44);
    EXPECT_GT(zhong.top, 30);
    EXPECT_LE(zhong.top, line.ascent);
    // top counts rows above the baseline, so size.y - top is what hangs below it.
    EXPECT_LE(zhong.size.y - zhong.top, line.descent);
    EXPECT_GE(zhong.left, 0);
    EXPECT_LE(zhong.left + zhong.size.x, cache->Advance(44, U'中'));
}

TEST(GlyphCache, RasterisesEachGlyphOnceAcrossLayouts) {
    auto cache = MakeSystemCache();
    ASSERT_TRUE(cache);
    const char* text = "考生进场，请出示准考证。考生 ab";  // repeated characters and spaces
    const TextMesh first = Build(*cache, text, Settings(300));
    const std::u32string distinct = U"考生进场，请出示准证。 ab";  // the space is rendered once too, without ink
    const std::set<char32_t> inked(distinct.begin(), distinct.end());
    // Catches a repeated character in the expected string, which would spoil the counts: its 14
    // characters must give a set of 14.
    ASSERT_EQ(inked.size(), distinct.size());
    EXPECT_EQ(cache->rasterisedCount(), static_cast<int>(inked.size()));
    EXPECT_EQ(first.quads.size(), 16u);  // every non-space character
    ASSERT_EQ(cache->pageCount(), 1);
    const auto version = cache->page(0)->version();

    const TextMesh again = Build(*cache, text, Settings(120));  // another width, same glyphs
    EXPECT_EQ(cache->rasterisedCount(), static_cast<int>(inked.size()));
    // An unchanged version means nothing was written to the page, and the different line count
    // below shows that the text was really laid out again.
    EXPECT_EQ(cache->page(0)->version(), version);
    EXPECT_NE(again.layout.lines.size(), first.layout.lines.size());

    Build(*cache, "考试", Settings(300));  // one new glyph
    EXPECT_EQ(cache->rasterisedCount(), static_cast<int>(inked.size()) + 1);
    // Glyphs are cached per pixel size, so both characters are drawn anew at 32: 14 + 1 + 2 = 17.
    Build(*cache, "考试", Settings(300, 32));  // another size is another bitmap
    EXPECT_EQ(cache->rasterisedCount(), static_cast<int>(inked.size()) + 3);
}

TEST(GlyphCache, QuadsMatchTheirBitmapsAtTheCanvasScale) {
    auto cache = MakeSystemCache();
    ASSERT_TRUE(cache);
    for (float scale : {1.0f, 0.5f, 2.0f}) {
        const TextMesh mesh = Build(*cache, "中a", Settings(1000, 44, scale));
        EXPECT_EQ(mesh.pixelSize, static_cast<int>(44 * scale));
        ASSERT_EQ(mesh.quads.size(), 2u);
        const GlyphImage image = cache->Image(mesh.pixelSize, U'中');
        const GlyphQuad& quad = mesh.quads[0];
        // Quads are in design units, bitmaps in pixels. At scale 0.5 the font is 22 pixels high
        // and a quad is twice as wide as its bitmap; at 2 it is 88 pixels and the quad half as
        // wide. The 1024 below is MakeSystemCache's default page size.
        EXPECT_FLOAT_EQ(quad.rect.width * scale, static_cast<float>(image.size.x)) << scale;
        EXPECT_FLOAT_EQ(quad.rect.height * scale, static_cast<float>(image.size.y)) << scale;
        EXPECT_FLOAT_EQ(quad.uv.x * 1024, static_cast<float>(image.atlasPosition.x)) << scale;
        EXPECT_FLOAT_EQ(quad.uv.width * 1024, static_cast<float>(image.size.x)) << scale;
        const PlacedChar& zhong = mesh.layout.chars[0];
        EXPECT_FLOAT_EQ(quad.rect.x, zhong.origin.x + static_cast<float>(image.left) / scale);
        // y grows upwards, so the quad's upper edge is y + height, and it lies top pixels above
        // the baseline origin.
        EXPECT_FLOAT_EQ(quad.rect.y + quad.rect.height, zhong.origin.y + static_cast<float>(image.top) / scale);
        // Advances are whole pixels of the scaled font, read back in design units.
        EXPECT_NEAR(mesh.layout.chars[1].origin.x, 44, 1 / scale + 0.01f) << scale;
    }
}

TEST(GlyphCache, FullAtlasStartsOverAndTheMeshIsRebuiltOnTheNewOne) {
    // One 256-pixel page holds 24 to 36 glyphs of 44 pixels (six to a row, five or six rows).
    auto cache = MakeSystemCache(256, 1);
    ASSERT_TRUE(cache);
    text_testing::LogLines log;
    // These 24 distinct characters match the lower estimate, so they should fit without a restart.
    // The next text adds 16 new ones, and 24 + 16 = 40 is over the upper estimate of 36.
    Build(*cache, "早上八点校门打开同学排队走进考场每人领到一张表格", Settings(2000));
    const auto epoch = cache->epoch();
    ASSERT_EQ(log.Count(LogKind::Log, "atlas"), 0);
    const TextMesh mesh = Build(*cache, "语文卷子发下后教室里只剩笔尖轻响", Settings(2000));
    EXPECT_NE(cache->epoch(), epoch);
    EXPECT_GE(log.Count(LogKind::Log, "atlas"), 1);
    EXPECT_EQ(mesh.epoch, cache->epoch());
    ASSERT_EQ(mesh.quads.size(), 16u);
    // Every quad of the new mesh points at ink on the page as it is now.
    for (size_t i = 0; i < mesh.quads.size(); ++i) {
        const GlyphQuad& q = mesh.quads[i];
        // Adding 0.5 before the cast rounds to the nearest pixel; plain truncation could turn
        // 11.9999 into 11.
        const Vector2Int at{static_cast<int>(q.uv.x * 256 + 0.5f), static_cast<int>(q.uv.y * 256 + 0.5f)};
        const Vector2Int size{static_cast<int>(q.uv.width * 256 + 0.5f), static_cast<int>(q.uv.height * 256 + 0.5f)};
        EXPECT_GT(AlphaSum(*cache->page(q.page), at, size), 0) << i;
    }
}

TEST(ShelfPacker, PlacementsStayInsideAndNeverOverlap) {
    ShelfPacker packer(100, 60);
    std::vector<Rect> placed;
    const Vector2Int sizes[] = {{30, 20}, {12, 5}, {30, 20}, {40, 18}, {8, 8}, {50, 9}, {30, 20}, {3, 3},
                                {60, 12}, {20, 20}, {99, 5}, {10, 30}};
    for (auto size : sizes) {
        const auto at = packer.Insert(size.x, size.y);
        // A refused insert is no failure here, as the small page may run out; the count after the
        // loop demands that at least 8 of the 12 fit.
        if (!at) continue;
        const Rect r{static_cast<float>(at->x), static_cast<float>(at->y), static_cast<float>(size.x),
                     static_cast<float>(size.y)};
        EXPECT_LE(r.x + r.width, 100);
        EXPECT_LE(r.y + r.height, 60);
        for (const Rect& other : placed) {
            // Rectangles are disjoint when they are separated along at least one axis, so one true
            // alternative is enough.
            const bool apart = r.x + r.width < other.x + 1 || other.x + other.width < r.x + 1 ||
                               r.y + r.height < other.y + 1 || other.y + other.height < r.y + 1;
            EXPECT_TRUE(apart) << "overlap or no gap at " << at->x << "," << at->y;
        }
        placed.push_back(r);
    }
    EXPECT_GE(placed.size(), 8u);
    EXPECT_FALSE(packer.Insert(101, 1));
    packer.Clear();
    // A 99 by 59 rectangle needs nearly the whole page, so it fits only if Clear has emptied it.
    // The value {-1, -1} turns a refusal into a readable mismatch.
    EXPECT_EQ(packer.Insert(99, 59).value_or(Vector2Int{-1, -1}), (Vector2Int{0, 0}));
}

}  // namespace
}  // namespace varunel
