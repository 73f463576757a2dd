#pragma once
// What an Image draws: a region of a raster texture, or an SVG document that is rasterised at the pixel
// size it is drawn at (kept per size, so a sprite drawn at one size is rendered once). An SVG's pictures are
// deferred textures: asking for a size costs nothing until the picture's pixels are read, by a rasteriser
// drawing it or by a worker preparing it, so a run that draws nothing (headless) renders nothing; a picture
// found in the on-disk picture cache (RasterCache) is read instead of rendered. A sprite
// that could not be loaded is still an object: it is not valid() and draws nothing, and its load error was
// logged once, naming the file.

#include <cstddef>
#include <filesystem>
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace varunel {

class Texture;

class Sprite {
public:
    // A whole texture, or the pixel region `region` of it (x, y from the top-left, in pixels).
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Rect region, std::string name = {});
    // PNG (or any raster format SDL2_image reads) or SVG bytes; `name` labels errors.
    static std::shared_ptr<Sprite> FromBytes(std::span<const std::byte> bytes, std::string name);
    // Reads a file; SVG is recognised by content, not by extension.
    static std::shared_ptr<Sprite> FromFile(const std::filesystem::path& file);

    // False when loading failed; such a sprite draws nothing.
    bool valid() const { return valid_; }
    bool isSvg() const { return svg_; }
    const std::string& name() const { return name_; }
    // The size in design units at native size: raster pixels one to one, an SVG's own width and height.
    Vector2 nativeSize() const { return nativeSize_; }

    // The texture to draw at `pixelSize` on screen and the region of it (0..1, v from the top). A raster
    // sprite ignores the size; an SVG one gives a deferred texture of that size, made on first request and
    // kept with a few other sizes (its pixels are rendered when first read). Null texture when invalid.
    // Hold on to the texture while drawing it: an SVG size may be dropped from the sprite's cache when
    // other sizes are asked for.
    struct Drawable {
        std::shared_ptr<Texture> texture;
        Rect uv{0, 0, 1, 1};
    };
    Drawable TextureForSize(Vector2Int pixelSize);
    // The same without rendering: null texture when an SVG sprite has no picture of that size yet.
    Drawable CachedTextureForSize(Vector2Int pixelSize);

    // How many times the SVG document was rasterised, on any thread (tests check that unchanged sizes are
    // not redone and that pictures nobody drew were never made).
    int rasterizations() const { return rasterizations_ ? rasterizations_->load() : 0; }

    // Sprites are made by the factories above; public only for make_shared.
    Sprite() = default;

private:
    struct SizedTexture {
        Vector2Int size;
        std::shared_ptr<Texture> texture;
    };

    std::string name_;
    std::shared_ptr<Texture> texture_;   // raster sprites
    Rect region_{};                      // raster sprites, pixels
    // SVG sprites: the document, shared with the deferred textures that render it
    std::shared_ptr<const std::vector<std::byte>> svgBytes_;
    std::uint64_t svgKey_ = 0;  // the document's key in the picture cache
    std::list<SizedTexture> svgSizes_;   // most recently used first
    Vector2 nativeSize_{};
    std::shared_ptr<std::atomic<int>> rasterizations_;
    bool valid_ = false;
    bool svg_ = false;
};

}  // namespace varunel
