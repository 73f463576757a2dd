/*
 * Turns styled text into textured quads in design units, while glyphs are measured and rasterised
 * at whole pixel sizes. Font size times canvas scale gives the pixel size, and the cache's pixel
 * values are divided by that scale on the way back, for line breaking and quads alike. Best fit
 * repeats only the layout half at trial sizes, so its answer has to be passed in as the font size
 * when the mesh is built.
 */
#include "engine/text/TextMesh.h"

#include <algorithm>
#include <cmath>

namespace varunel {

// Rounds to the nearest pixel: 15 at scale 1.5 is 22.5 and becomes 23, while 0.3 at scale 1 rounds
// to 0 and is raised to 1.
int PixelSizeFor(float fontSize, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

CachedGlyphMetrics::CachedGlyphMetrics(GlyphCache& cache, float fontSize, float pixelsPerUnit)
    : cache_(cache),
      pixelSize_(PixelSizeFor(fontSize, pixelsPerUnit)),
      unitsPerPixel_(pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 1) {}

float CachedGlyphMetrics::Advance(char32_t codePoint) {
    return static_cast<float>(cache_.Advance(pixelSize_, codePoint)) * unitsPerPixel_;
}

float CachedGlyphMetrics::Ascent() { return static_cast<float>(cache_.Line(pixelSize_).ascent) * unitsPerPixel_; }

float CachedGlyphMetrics::Descent() { return static_cast<float>(cache_.Line(pixelSize_).descent) * unitsPerPixel_; }

TextMesh BuildTextMesh(GlyphCache& cache, const StyledText& text, const TextSettings& settings) {
    TextMesh mesh;
    CachedGlyphMetrics metrics(cache, settings.fontSize, settings.pixelsPerUnit);
    mesh.layout = LayOutText(text, settings, metrics);
    mesh.pixelSize = PixelSizeFor(settings.fontSize, settings.pixelsPerUnit);
    const float unitsPerPixel = settings.pixelsPerUnit > 0 ? 1 / settings.pixelsPerUnit : 1;
    const float texel = 1.0f / static_cast<float>(cache.pageSize());

    // If the atlas starts over halfway, the quads made before it point at cleared space: look them all up
    // again (once; a text that alone overflows every page keeps what the second pass gets).
    for (int pass = 0; pass < 2; ++pass) {
        mesh.quads.clear();
        // Taken before the lookups, so that a restart during this pass shows as a difference at
        // its end.
        mesh.epoch = cache.epoch();
        for (const PlacedChar& placed : mesh.layout.chars) {
            const GlyphImage image = cache.Image(mesh.pixelSize, placed.codePoint);
            // The character stays in layout.chars without a quad, so the two lists do not share
            // indices.
            if (image.page < 0) continue;
            GlyphQuad quad;
            const float w = static_cast<float>(image.size.x) * unitsPerPixel;
            const float h = static_cast<float>(image.size.y) * unitsPerPixel;
            const float left = placed.origin.x + static_cast<float>(image.left) * unitsPerPixel;
            // image.top counts up from the baseline: with the baseline at 20, top 30, height 32
            // and scale 2, the quad spans 19 to 35.
            const float top = placed.origin.y + static_cast<float>(image.top) * unitsPerPixel;
            quad.rect = {left, top - h, w, h};
            quad.uv = {static_cast<float>(image.atlasPosition.x) * texel,
                       static_cast<float>(image.atlasPosition.y) * texel, static_cast<float>(image.size.x) * texel,
                       static_cast<float>(image.size.y) * texel};
            quad.page = image.page;
            quad.color = placed.color;
            quad.sourceIndex = placed.sourceIndex;
            mesh.quads.push_back(quad);
        }
        if (cache.epoch() == mesh.epoch) break;
    }
    return mesh;
}

float BestFitFontSize(GlyphCache& cache, const StyledText& text, const TextSettings& settings, float minSize) {
    auto fits = [&](float size) {
        TextSettings trial = settings;
        trial.fontSize = size;
        CachedGlyphMetrics metrics(cache, size, settings.pixelsPerUnit);
        const TextLayoutResult layout = LayOutText(text, trial, metrics);
        constexpr float kTolerance = 0.01f;
        const bool widthFits = settings.wrap || layout.width <= settings.size.x + kTolerance;
        return widthFits && layout.height <= settings.size.y + kTolerance;
    };
    if (settings.fontSize <= minSize || fits(settings.fontSize)) return std::max(settings.fontSize, minSize);
    // Fitting gets no easier as the size grows, so the largest fitting whole size is found by bisection.
    int lo = static_cast<int>(std::ceil(minSize));
    // fontSize itself has just failed, so the search ends below it: 44 gives 43, 44.5 gives 44.
    int hi = static_cast<int>(std::ceil(settings.fontSize)) - 1;
    if (lo > hi || !fits(static_cast<float>(lo))) return minSize;
    while (lo < hi) {
        // Rounding up keeps mid above lo, so the loop ends even with two sizes left. From 10 and
        // 43, mid is 27; if that fits, the next is 35.
        const int mid = (lo + hi + 1) / 2;
        if (fits(static_cast<float>(mid))) lo = mid;
        else hi = mid - 1;
    }
    return static_cast<float>(lo);
}

}  // namespace varunel
