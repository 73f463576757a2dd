#pragma once
// The render traversal: walks a world's tree in hierarchy order and appends every visible graphic to a
// draw list. Inactive objects and disabled graphics are skipped with their subtrees' drawing; fading groups
// multiply alpha down their subtree (a subtree at alpha 0 is skipped); a RectMask clips its descendants.
// Meshes are rebuilt only where Graphic's rules say so; everything else is re-placed from the kept mesh.

#include <vector>

#include "engine/render/DrawList.h"

namespace varunel {

class GameObject;
class Graphic;
class World;

class UiRenderer {
public:
    // Appends the world's graphics to `list` (not cleared first). `pixelsPerUnit` is the canvas scale, so
    // graphics can rasterise at their drawn size.
    void Build(const World& world, float pixelsPerUnit, DrawList& list);

    // Graphics whose Raycast accepts `worldPoint`, topmost (last drawn) first.
    static std::vector<Graphic*> RaycastAll(const World& world, Vector2 worldPoint);

    // Mesh rebuilds so far (tests check that unchanged graphics are not rebuilt).
    int meshRebuilds() const { return meshRebuilds_; }

private:
    void Visit(const GameObject& object, float alpha, DrawList& list);
    void Emit(Graphic& graphic, float alpha, DrawList& list);

    std::vector<DrawVertex> scratch_;
    float pixelsPerUnit_ = 1;
    int meshRebuilds_ = 0;
};

}  // namespace varunel
