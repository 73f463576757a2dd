// The text as pixels: a Text drawn through the draw list and the software rasteriser shows exactly the
// glyph bitmaps from the atlas, tinted by its colour, with nothing drawn around them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Rasterizer.h"
#include "engine/text/Fonts.h"
#include "engine/text/GlyphCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace varunel {
namespace {

struct Rgb {
    int r, g, b;
};

// Works for 32-bit surfaces, as it steps four bytes per pixel. Rows are stepped by pitch, which is
// in bytes and may be larger than the width times four. SDL_GetRGB decodes by the surface's
// format, so the channel order need not be known here. Nothing checks x and y, so callers must
// stay inside the surface.
Rgb PixelAt(SDL_Surface* surface, int x, int y) {
    std::uint32_t raw;
    std::memcpy(&raw, static_cast<const char*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    std::uint8_t r, g, b;
    SDL_GetRGB(raw, surface->format, &r, &g, &b);
    return {r, g, b};
}

TEST(TextRender, PixelsAreTheAtlasGlyphsTintedByTheTextColour) {
    GlyphCache* cache = Fonts::SharedCache();
    ASSERT_TRUE(cache) << "run scripts/deps.sh for the system fonts";
    Engine engine;  // headless, 1080 × 1920: one pixel per design unit
    Canvas& canvas = engine.GetSystem<Canvas>();
    GameObject& object = engine.world().CreateObject("Label");
    RectTransform& rt = object.rectTransform();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    // With y pointing up, the rectangle spans 1700 to 1800, which is rows 120 to 219 on screen
    // where y points down.
    rt.anchoredPosition = {100, 1700};
    rt.sizeDelta = {400, 100};
    Text& text = object.AddComponent<Text>();
    text.text = "中g⁺";
    text.color = Color{0.8f, 0.1f, 0.2f, 1};
    engine.Step(1.0 / 60);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        // The inner scope ends the rasteriser's life before the renderer it was given is
        // destroyed. Drawing is over white, which the blending formula below assumes.
        Rasterizer rasterizer(renderer);
        ASSERT_TRUE(rasterizer.Draw(canvas.drawList(), canvas.mapping().pixelMapping(), Color::White()));
    }
    // SDL asks for a lock around direct access to a surface's pixels.
    SDL_LockSurface(surface);

    const TextLayoutResult& layout = text.layout();
    ASSERT_EQ(layout.chars.size(), 3u);
    int inked = 0, wrong = 0;
    // Marks the pixels of the text's rectangle that some glyph bitmap occupies, indexed from its
    // top-left corner, for the search for stray ink afterwards.
    bool covered[400][100] = {};
    for (const PlacedChar& placed : layout.chars) {
        const GlyphImage image = cache->Image(44, placed.codePoint);
        ASSERT_GE(image.page, 0);
        const Texture& page = *cache->page(image.page);
        // The bitmap's top-left pixel on screen (y down): rect origin + pen + bearing.
        const int left = 100 + static_cast<int>(placed.origin.x) + image.left;
        // Flips from y up to y down. With an origin.y of 60 and a top of 35, the bitmap starts at
        // row 1920 - 1795 = 125.
        const int top = 1920 - (1700 + static_cast<int>(placed.origin.y) + image.top);
        for (int j = 0; j < image.size.y; ++j) {
            for (int i = 0; i < image.size.x; ++i) {
                const auto texel = page.PixelAt(image.atlasPosition.x + i, image.atlasPosition.y + j);
                // The lowest byte of a texel holds its alpha, the glyph's coverage of that pixel.
                const float alpha = static_cast<float>(texel & 0xFF) / 255;
                // Blends the text colour over white and rounds. Red is 0.8 * 255 = 204, so full
                // coverage gives 204 and none leaves 255.
                const Rgb expected{static_cast<int>(255 + (0.8f * 255 - 255) * alpha + 0.5f),
                                   static_cast<int>(255 + (0.1f * 255 - 255) * alpha + 0.5f),
                                   static_cast<int>(255 + (0.2f * 255 - 255) * alpha + 0.5f)};
                const Rgb got = PixelAt(surface, left + i, top + j);
                // A difference of up to 4 per channel is accepted, as the renderer may round its
                // blending differently.
                wrong += std::abs(got.r - expected.r) > 4 || std::abs(got.g - expected.g) > 4 ||
                         std::abs(got.b - expected.b) > 4;
                // Counts the pixels more than half covered, so that the comparison cannot pass
                // merely because the glyph images are blank.
                inked += alpha > 0.5f;
                const int rx = left + i - 100, ry = top + j - (1920 - 1800);
                // Keeps the index inside the array, since a bitmap may reach beyond the rectangle.
                // Such pixels stay unmarked, so any ink there counts as stray below.
                if (rx >= 0 && rx < 400 && ry >= 0 && ry < 100) covered[rx][ry] = true;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(inked, 300);
    // Around the glyphs, inside the text's rectangle and just outside it, the page stays white.
    int stray = 0;
    // Searches rows 110 to 229 and columns 90 to 509, a margin of 10 pixels on every side of the
    // rectangle.
    for (int y = 1920 - 1810; y < 1920 - 1690; ++y) {
        for (int x = 90; x < 510; ++x) {
            const int rx = x - 100, ry = y - (1920 - 1800);
            if (rx >= 0 && rx < 400 && ry >= 0 && ry < 100 && covered[rx][ry]) continue;
            const Rgb got = PixelAt(surface, x, y);
            stray += got.r != 255 || got.g != 255 || got.b != 255;
        }
    }
    EXPECT_EQ(stray, 0);
    SDL_UnlockSurface(surface);
    // The software renderer draws into the surface, so it goes first and the surface last.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace varunel
