/*
 * Stores a mesh and texture given by the caller and replays them on each PopulateMesh, texture
 * first so that the triangles land in its part.
 */
#include "engine/ui/MeshGraphic.h"

namespace varunel {

void MeshGraphic::SetMesh(std::vector<UIVertex> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    SetDirty();
}

void MeshGraphic::SetTexture(std::shared_ptr<const Texture> texture) {
    texture_ = std::move(texture);
    SetDirty();
}

void MeshGraphic::PopulateMesh(MeshBuilder& mesh) {
    mesh.SetTexture(texture_);
    mesh.AddMesh(vertices_, indices_);
}

}  // namespace varunel
