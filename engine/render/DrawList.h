#pragma once
// One frame's drawing as plain data: textured triangles with 8-bit vertex colours, in design units (y up),
// grouped into commands that share a texture and a clip rectangle. The UI builds one per frame; a
// rasteriser turns it into pixels. Two lists compare equal when they would draw the same pixels, which is
// how an unchanged frame is recognised and skipped.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace varunel {

class Texture;

// A colour with 8-bit channels, as vertices carry it.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend constexpr bool operator==(Color32, Color32) = default;
    // Rounds each channel of a 0..1 colour (clamped) to 0..255.
    static Color32 From(Color color);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // The same colour with alpha multiplied by `factor` (0..1), as fading groups apply it.
    Color32 WithAlphaScaled(float factor) const;
};

struct DrawVertex {
    Vector2 position;  // design units, y up
    Vector2 uv;        // 0..1 across the texture, v = 0 at its top row; ignored without a texture
    Color32 color;
};

struct DrawCommand {
    // Null draws the vertex colours alone. The id and version are copied so that a list can be compared
    // with an older one whose textures may be gone.
    const Texture* texture = nullptr;
    std::uint64_t textureId = 0;
    std::uint64_t textureVersion = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip{};  // design units; meaningful when `clipped`
};

// Maps design units (y up) to pixels of a render target (y down).
struct PixelMapping {
    float scale = 1;          // pixels per design unit
    Vector2 origin{0, 1920};  // the pixel where design (0, 0) lands
    Vector2Int targetSize{1080, 1920};

    friend constexpr bool operator==(const PixelMapping&, const PixelMapping&) = default;
    constexpr Vector2 ToPixels(Vector2 design) const { return {origin.x + design.x * scale, origin.y - design.y * scale}; }
    constexpr Vector2 ToDesign(Vector2 pixel) const {
        return {(pixel.x - origin.x) / scale, (origin.y - pixel.y) / scale};
    }
};

class DrawList {
public:
    // Empties the list, keeping its storage for the next frame.
    void Clear();

    // ---- clipping: each rectangle (design units) is intersected with the ones already pushed, and applies
    // to triangles added until the matching PopClip.
    void PushClip(Rect designRect);
    // An unmatched pop is logged and ignored.
    void PopClip();
    int clipDepth() const { return static_cast<int>(clipStack_.size()); }

    // ---- geometry
    // Appends triangles; `indices` count from the start of `vertices`. Indices past the end are logged and
    // the whole call is dropped.
    void AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                      std::span<const std::uint32_t> indices);
    // An axis-aligned rectangle as two triangles; `uv` is the texture region (x, y from the top-left).
    void AddRect(Rect rect, Color32 color, const Texture* texture = nullptr, Rect uv = {0, 0, 1, 1});

    // ---- queries
    std::span<const DrawVertex> vertices() const { return vertices_; }
    std::span<const std::uint32_t> indices() const { return indices_; }
    std::span<const DrawCommand> commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    // Same geometry, colours, textures (by id and version) and clips, command by command.
    friend bool operator==(const DrawList& a, const DrawList& b);

private:
    // The command new triangles go into: the last one when texture and clip match, else a new one.
    DrawCommand& CommandFor(const Texture* texture);

    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<Rect> clipStack_;
};

// The overlap of two rectangles; zero-sized when they do not overlap.
Rect IntersectRects(Rect a, Rect b);

}  // namespace varunel
