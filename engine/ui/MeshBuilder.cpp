/*
 * Gathers a graphic's triangles in shared vertex and index arrays, cut into parts by texture.
 * SetTexture only stores the texture; a part opens when AddTriangle or AddMesh next asks for one,
 * so a texture replaced before that leaves no part.
 */
#include "engine/ui/MeshBuilder.h"

namespace varunel {

void MeshBuilder::Clear() {
    vertices_.clear();
    indices_.clear();
    parts_.clear();
    texture_.reset();
}

void MeshBuilder::SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }

MeshBuilder::Part& MeshBuilder::CurrentPart() {
    // Only the last part is compared, so textures A, B, A give three parts and the drawing order
    // is kept. Callers must ask before appending indices, since `firstIndex` is taken from the
    // current count.
    if (parts_.empty() || parts_.back().texture != texture_) {
        Part& part = parts_.emplace_back();
        part.texture = texture_;
        part.firstIndex = static_cast<std::uint32_t>(indices_.size());
    }
    return parts_.back();
}

std::uint32_t MeshBuilder::AddVertex(const UIVertex& vertex) {
    vertices_.push_back(vertex);
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Part& part = CurrentPart();
    indices_.insert(indices_.end(), {a, b, c});
    part.indexCount += 3;
}

void MeshBuilder::AddRect(Rect rect, Color32 color, Rect uv) {
    // Upper-left, upper-right, lower-right, lower-left: on screen, top-left round to bottom-left.
    const std::uint32_t base = AddVertex({rect.x, rect.y + rect.height}, color, {uv.x, uv.y});
    AddVertex({rect.x + rect.width, rect.y + rect.height}, color, {uv.x + uv.width, uv.y});
    AddVertex({rect.x + rect.width, rect.y}, color, {uv.x + uv.width, uv.y + uv.height});
    AddVertex({rect.x, rect.y}, color, {uv.x, uv.y + uv.height});
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

void MeshBuilder::AddMesh(std::span<const UIVertex> vertices, std::span<const std::uint32_t> indices) {
    // Read before the vertices are appended: with 4 already present, incoming indices 0, 1, 2
    // become 4, 5, 6.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    Part& part = CurrentPart();
    // A trailing incomplete triangle is dropped: of 8 indices, 6 are used.
    const std::size_t whole = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < whole; ++i) indices_.push_back(base + indices[i]);
    part.indexCount += static_cast<std::uint32_t>(whole);
}

}  // namespace varunel
