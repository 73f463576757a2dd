#pragma once
// A laid-out string turned into quads on the glyph atlas: what the Text graphic draws. Quads are in design
// units relative to the text rectangle's lower-left corner; each covers its glyph's bitmap exactly, so at
// the scale it was built for one texel lands on one pixel.

#include <cstdint>
#include <vector>

#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"

namespace varunel {

struct GlyphQuad {
    Rect rect;   // design units, y up
    Rect uv;     // 0..1 in the page, from its top-left
    int page = 0;
    Color color{};
    int sourceIndex = 0;
};

struct TextMesh {
    TextLayoutResult layout;
    std::vector<GlyphQuad> quads;  // hidden (alpha 0) glyphs included, so revealing them needs no new bitmaps
    int pixelSize = 0;
    std::uint64_t epoch = 0;  // the atlas epoch the quads belong to
};

// The pixel size a design font size is drawn at under a canvas scale (at least 1).
int PixelSizeFor(float fontSize, float pixelsPerUnit);

// Layout metrics from the cache's fonts at the pixel size `settings` implies.
class CachedGlyphMetrics : public GlyphMetrics {
public:
    CachedGlyphMetrics(GlyphCache& cache, float fontSize, float pixelsPerUnit);
    float Advance(char32_t codePoint) override;
    float Ascent() override;
    float Descent() override;

private:
    GlyphCache& cache_;
    int pixelSize_;
    float unitsPerPixel_;
};

// Lays out and looks up (rasterising at most once each) the glyphs of `text`.
TextMesh BuildTextMesh(GlyphCache& cache, const StyledText& text, const TextSettings& settings);

// The largest font size from `minSize` up to settings.fontSize at which the text fits its rectangle (its
// height, and its width too when not wrapping): settings.fontSize when that fits, else a whole number;
// `minSize` when nothing does. Lays out a few times, rasterises nothing.
float BestFitFontSize(GlyphCache& cache, const StyledText& text, const TextSettings& settings, float minSize);

}  // namespace varunel
