#pragma once
// Every glyph drawn, rasterised once per (code point, pixel size) into a few atlas pages that the renderer
// uploads like any texture. Metrics (advances, ascent) are kept apart from bitmaps so layout never
// rasterises. When every page is full the atlas starts over: bitmaps are forgotten, the pages cleared, and
// `epoch()` changes so that anyone holding atlas positions knows to look them up again.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/text/FontSet.h"
#include "engine/text/ShelfPacker.h"

namespace varunel {

// Where a glyph's bitmap is and how it sits on the pen position, in pixels.
struct GlyphImage {
    int page = -1;           // -1: nothing to draw (a space, or the glyph failed to rasterise)
    Vector2Int atlasPosition;  // top-left in the page, y down
    Vector2Int size;
    int left = 0;            // bitmap's left edge right of the pen
    int top = 0;             // bitmap's top edge above the baseline
};

struct LineMetrics {
    int ascent = 0;   // pixels above the baseline
    int descent = 0;  // pixels below it, positive
};

class GlyphCache {
public:
    // `pageSize` pixels square, at most `maxPages` before the atlas starts over.
    explicit GlyphCache(std::unique_ptr<FontSet> fonts, int pageSize = 1024, int maxPages = 4);

    // ---- metrics (no rasterising)
    // Horizontal advance in whole pixels of the font that draws `codePoint` (the fallback when needed).
    int Advance(int pixelSize, char32_t codePoint);
    // The primary font's extents; glyphs from the fallback share its baseline.
    LineMetrics Line(int pixelSize);

    // ---- bitmaps
    // Rasterises on the first request; later requests return the same placement until the atlas starts over.
    GlyphImage Image(int pixelSize, char32_t codePoint);
    // Shared so that a mesh drawing from a page keeps it alive even if the cache goes away first.
    const std::shared_ptr<Texture>& page(int index) const { return pages_[static_cast<size_t>(index)]; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int pageSize() const { return pageSize_; }

    // ---- queries
    // Changes whenever atlas positions handed out earlier stop being valid; unique across caches.
    std::uint64_t epoch() const { return epoch_; }
    // Glyph bitmaps made since creation, starts over included; what tests and benchmarks watch.
    int rasterisedCount() const { return rasterised_; }
    FontSet& fonts() { return *fonts_; }

private:
    static std::uint64_t Key(int pixelSize, char32_t codePoint) {
        return (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
    }
    GlyphImage Rasterise(int pixelSize, char32_t codePoint);
    // A free spot for a w × h bitmap, opening a page or starting over when needed; page -1 when it can
    // never fit.
    GlyphImage Allocate(int width, int height);
    void StartOver();

    std::unique_ptr<FontSet> fonts_;
    int pageSize_;
    int maxPages_;
    std::vector<std::shared_ptr<Texture>> pages_;
    std::vector<ShelfPacker> packers_;
    std::unordered_map<std::uint64_t, int> advances_;
    std::unordered_map<int, LineMetrics> lines_;
    std::unordered_map<std::uint64_t, GlyphImage> images_;
    std::uint64_t epoch_;
    int rasterised_ = 0;
};

}  // namespace varunel
