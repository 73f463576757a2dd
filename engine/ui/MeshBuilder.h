#pragma once
// The geometry a graphic hands to the renderer: vertices in the graphic's local space (design units, origin
// at its pivot, y up) with 8-bit colours, and triangles as index triples. Vertices added after SetTexture
// are sampled from that texture; a graphic that needs two textures (a text with two atlas pages) calls
// SetTexture between its parts.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace varunel {

class Texture;

struct UIVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv{};  // 0..1, v = 0 at the texture's top row
};

class MeshBuilder {
public:
    void Clear();
    // The texture for triangles added from now on; null draws vertex colours only. The builder keeps it alive.
    void SetTexture(std::shared_ptr<const Texture> texture);

    // Returns the new vertex's index, which AddTriangle takes.
    std::uint32_t AddVertex(const UIVertex& vertex);
    std::uint32_t AddVertex(Vector2 position, Color32 color, Vector2 uv = {}) { return AddVertex({position, color, uv}); }
    // Indices out of range are dropped when the mesh is drawn, with an error line.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A rectangle as two triangles; `uv` is the texture region (x, y from the top-left, 0..1).
    void AddRect(Rect rect, Color32 color, Rect uv = {0, 0, 1, 1});
    // A vertex stream with its triangle list; `indices` count from the first of these vertices.
    void AddMesh(std::span<const UIVertex> vertices, std::span<const std::uint32_t> indices);

    // ---- queries
    std::span<const UIVertex> vertices() const { return vertices_; }
    std::span<const std::uint32_t> indices() const { return indices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    // Runs of triangles that share a texture, in the order they were added.
    struct Part {
        std::shared_ptr<const Texture> texture;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    std::span<const Part> parts() const { return parts_; }

private:
    Part& CurrentPart();

    std::vector<UIVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Part> parts_;
    std::shared_ptr<const Texture> texture_;
};

}  // namespace varunel
