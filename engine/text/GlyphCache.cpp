/*
 * Measures glyphs and rasterises them into atlas pages, remembering each answer by pixel size and
 * code point. Image calls Rasterise, which renders through SDL_ttf, trims the bitmap to its inked
 * box and asks Allocate for a spot. Allocate may call StartOver, which forgets every earlier
 * placement and changes the epoch. A caller that collects several images must therefore compare
 * epoch() before and after, since any one request can invalidate those before it.
 */
#include "engine/text/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <string>

#include "engine/base/Log.h"

namespace varunel {

namespace {

// The counter is shared by all caches, so a cache built after another was dropped cannot repeat
// its epoch. The first value is 1.
std::uint64_t NextEpoch() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

// At least one page is allowed even when maxPages is zero or negative. Pages are created later, by
// Allocate.
GlyphCache::GlyphCache(std::unique_ptr<FontSet> fonts, int pageSize, int maxPages)
    : fonts_(std::move(fonts)), pageSize_(pageSize), maxPages_(std::max(1, maxPages)), epoch_(NextEpoch()) {}

int GlyphCache::Advance(int pixelSize, char32_t codePoint) {
    const std::uint64_t key = Key(pixelSize, codePoint);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    int advance = 0;
    if (TTF_Font* font = fonts_->Get(fonts_->SlotFor(codePoint), pixelSize)) {
        int minX, maxX, minY, maxY;
        // A failed lookup gives advance 0, which is stored like any other and not tried again.
        if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) advance = 0;
    }
    advances_.emplace(key, advance);
    return advance;
}

LineMetrics GlyphCache::Line(int pixelSize) {
    if (auto it = lines_.find(pixelSize); it != lines_.end()) return it->second;
    // At 20 px this gives 16 above the baseline and 4 below.
    LineMetrics line{pixelSize * 4 / 5, pixelSize / 5};  // a guess that keeps layout sane without a font
    if (TTF_Font* font = fonts_->Get(FontSlot::Primary, pixelSize)) {
        // SDL_ttf reports the descent as a negative number; LineMetrics wants it positive.
        line = {TTF_FontAscent(font), -TTF_FontDescent(font)};
    }
    lines_.emplace(pixelSize, line);
    return line;
}

GlyphImage GlyphCache::Image(int pixelSize, char32_t codePoint) {
    const std::uint64_t key = Key(pixelSize, codePoint);
    if (auto it = images_.find(key); it != images_.end()) return it->second;
    const GlyphImage image = Rasterise(pixelSize, codePoint);
    // Stored only after Rasterise returns, because that call may empty images_. Blank and failed
    // glyphs are stored too, so a space is not rendered on each request.
    images_.emplace(key, image);
    return image;
}

GlyphImage GlyphCache::Rasterise(int pixelSize, char32_t codePoint) {
    const FontSlot slot = fonts_->SlotFor(codePoint);
    TTF_Font* font = fonts_->Get(slot, pixelSize);
    if (!font) return {};
    int minX = 0, maxX, minY, maxY, advance;
    TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance);
    SurfacePtr rendered(TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255}));
    if (!rendered) return {};  // a space renders as nothing at all on some fonts
    ++rasterised_;
    // Either branch leaves argb as sole owner of its surface: release() hands the original over,
    // while a converted copy leaves the original for rendered to free.
    SurfacePtr argb(rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                        ? rendered.release()
                        : SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        Log::Error(std::string("glyph bitmap could not be converted: ") + SDL_GetError());
        return {};
    }
    // The surface's top row is the font's ascent line and its left column lies at min(0, minX) from the
    // pen. Only the inked part goes into the atlas.
    SDL_LockSurface(argb.get());
    // Rows are stepped by pitch because they can be padded. ARGB8888 is a packed 32-bit value, so
    // alpha is the top byte whatever the byte order.
    auto alphaAt = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
        std::uint32_t pixel;
        std::memcpy(&pixel, row + x * 4, 4);
        return static_cast<std::uint8_t>(pixel >> 24);
    };
    // The box starts inside out; x1 still at -1 after the scan means no pixel had ink, and the
    // image keeps page -1.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    GlyphImage image;
    if (x1 >= 0) {
        // Both ends are inclusive, hence the + 1: ink in columns 2 to 9 is 8 wide.
        image = Allocate(x1 - x0 + 1, y1 - y0 + 1);
        if (image.page >= 0) {
            Texture& page = *pages_[static_cast<size_t>(image.page)];
            auto pixels = page.MutablePixels();
            for (int y = 0; y < image.size.y; ++y) {
                const int rowStart = (image.atlasPosition.y + y) * page.pitch() + image.atlasPosition.x * 4;
                std::uint8_t* out = pixels.data() + rowStart;
                for (int x = 0; x < image.size.x; ++x, out += 4) {
                    out[0] = out[1] = out[2] = 255;  // white, tinted by the vertex colour
                    out[3] = alphaAt(x0 + x, y0 + y);
                }
            }
            page.MarkChanged();
            // Adds the trimmed margins back. With ascent 20 and first inked row 5, top is 15; with
            // minX -2 and ink from column 0, left is -2.
            image.left = std::min(0, minX) + x0;
            image.top = TTF_FontAscent(font) - y0;
        } else {
            Log::Error("glyph U+" + std::to_string(static_cast<unsigned>(codePoint)) + " at " +
                       std::to_string(pixelSize) + " px is larger than an atlas page");
        }
    }
    SDL_UnlockSurface(argb.get());
    return image;
}

// Tries the existing pages, then a new page, then a cleared atlas, so placements are dropped only
// as a last resort.
GlyphImage GlyphCache::Allocate(int width, int height) {
    auto place = [&](size_t pageIndex) -> std::optional<GlyphImage> {
        const auto at = packers_[pageIndex].Insert(width, height);
        if (!at) return std::nullopt;
        GlyphImage image;
        image.page = static_cast<int>(pageIndex);
        image.atlasPosition = *at;
        image.size = {width, height};
        return image;
    };
    auto placeAnywhere = [&]() -> std::optional<GlyphImage> {
        for (size_t i = 0; i < packers_.size(); ++i) {
            if (auto image = place(i)) return image;
        }
        return std::nullopt;
    };
    // Tested first, so a glyph that can never fit does not wipe the atlas for nothing. A
    // 1024-pixel page takes at most 1023 a side.
    if (width + 1 > pageSize_ || height + 1 > pageSize_) return {};  // the packer keeps a 1-pixel gap
    if (auto image = placeAnywhere()) return *image;
    if (static_cast<int>(pages_.size()) < maxPages_) {
        pages_.push_back(std::make_shared<Texture>(pageSize_, pageSize_));
        packers_.emplace_back(pageSize_, pageSize_);
        return place(packers_.size() - 1).value_or(GlyphImage{});
    }
    StartOver();
    return placeAnywhere().value_or(GlyphImage{});
}

// Pages are wiped and kept, not replaced, so page indices stay in range. advances_ and lines_
// survive because they don't depend on atlas positions.
void GlyphCache::StartOver() {
    Log::Info("glyph atlas is full; starting it over");
    images_.clear();
    for (auto& packer : packers_) packer.Clear();
    for (auto& page : pages_) page->Fill(Color::Clear());
    epoch_ = NextEpoch();
}

}  // namespace varunel
