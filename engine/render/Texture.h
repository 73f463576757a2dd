#pragma once
// Pixels on the CPU side: RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows from the top.
// A rasteriser uploads a texture the first time it draws it and again only after its version changed, so
// change pixels through SetPixels or MutablePixels + MarkChanged, never behind its back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace varunel {

class Texture {
public:
    // A transparent texture of the given size (0 × 0 allowed: it draws nothing).
    Texture(int width, int height);
    // Takes `rgba` (width × height × 4 bytes); a size that does not match is logged and the texture stays
    // transparent.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Make(int width, int height) { return std::make_shared<Texture>(width, height); }

    // ---- changing pixels
    // Replaces every pixel; the size may change. Same size check as the constructor.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Write access to the pixels; call MarkChanged() when done or the change is never uploaded.
    std::span<std::uint8_t> MutablePixels() { return pixels_; }
    void MarkChanged() { ++version_; }
    // Fills every pixel with one colour (marks the change).
    void Fill(Color color);

    // ---- queries
    int width() const { return width_; }
    int height() const { return height_; }
    Vector2Int size() const { return {width_, height_}; }
    std::span<const std::uint8_t> pixels() const { return pixels_; }
    // Bytes of one row.
    int pitch() const { return width_ * 4; }
    // The RGBA of one pixel (x from the left, y from the top); {0,0,0,0} outside.
    std::uint32_t PixelAt(int x, int y) const;
    // Unique for the process's lifetime, so caches never confuse a new texture with a freed one.
    std::uint64_t id() const { return id_; }
    // Whether the texture of that id still exists (a rasteriser frees its copy of one that is gone).
    static bool IsAlive(std::uint64_t id);
    // Grows by one with every change.
    std::uint64_t version() const { return version_; }

private:
    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

// Packs 8-bit channels the way PixelAt returns them: 0xRRGGBBAA.
constexpr std::uint32_t PackRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | std::uint32_t{a};
}

}  // namespace varunel
