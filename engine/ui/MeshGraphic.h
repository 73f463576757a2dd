#pragma once
// A graphic that draws its own triangles: vertices with 8-bit colours and a triangle list. Either hand it a
// mesh with SetMesh, or derive and override PopulateMesh to build one whenever the graphic is dirty (a
// chart marks itself dirty when its values change). The mesh is in local space, origin at the pivot.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"

namespace varunel {

class MeshGraphic : public Graphic {
public:
    // Replaces the mesh drawn by the default PopulateMesh.
    void SetMesh(std::vector<UIVertex> vertices, std::vector<std::uint32_t> indices);
    // The texture the SetMesh vertices sample (null: vertex colours only).
    void SetTexture(std::shared_ptr<const Texture> texture);
    const std::vector<UIVertex>& meshVertices() const { return vertices_; }
    const std::vector<std::uint32_t>& meshIndices() const { return indices_; }

protected:
    // Builds the mesh; called before the next frame is drawn after SetDirty (and on a size or colour change).
    // The default hands over the SetMesh vertices and indices.
    virtual void PopulateMesh(MeshBuilder& mesh);
    // Forwards to PopulateMesh; a class that prefers the Graphic hook may override this one instead.
    void OnPopulateMesh(MeshBuilder& mesh) override { PopulateMesh(mesh); }

private:

    std::vector<UIVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::shared_ptr<const Texture> texture_;
};

}  // namespace varunel
