#pragma once
// What an Image draws: a region of a raster texture, or an SVG document that is rasterised at the pixel
// size it is drawn at (kept per size, so a sprite drawn at one size is rendered once). A sprite that could
// not be loaded is still an object: it is not valid() and draws nothing, and its load error was logged
// once, naming the file.

#include <cstddef>
#include <filesystem>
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
    // sprite ignores the size; an SVG one renders at that size on first request and keeps a few sizes.
    // Null texture when invalid. Hold on to the texture while drawing it: an SVG size may be dropped
    // from the sprite's cache when other sizes are asked for.
    struct Drawable {
        std::shared_ptr<Texture> texture;
        Rect uv{0, 0, 1, 1};
    };
    Drawable TextureForSize(Vector2Int pixelSize);
    // The same without rendering: null texture when an SVG sprite has no picture of that size yet.
    Drawable CachedTextureForSize(Vector2Int pixelSize);

    // How many times the SVG document was rasterised (tests check that unchanged sizes are not redone).
    int rasterizations() const { return rasterizations_; }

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
    std::vector<std::byte> svgBytes_;    // SVG sprites
    std::list<SizedTexture> svgSizes_;   // most recently used first
    Vector2 nativeSize_{};
    int rasterizations_ = 0;
    bool valid_ = false;
    bool svg_ = false;
    bool failedSizeLogged_ = false;
};

}  // namespace varunel
