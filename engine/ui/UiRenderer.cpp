/*
 * Turns a world's tree into triangles in a draw list, and finds the graphics under a point. Visit
 * works out alpha and clipping for an object and hands its graphics to Emit, which rebuilds a kept
 * mesh if its inputs changed, then copies the vertices, placed and faded, into scratch_. Build has
 * to set pixelsPerUnit_ before the walk because Emit reads it.
 */
#include "engine/ui/UiRenderer.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace varunel {

namespace {

bool NearlyEqual(float a, float b) { return std::abs(a - b) <= 1e-4f * std::max(std::abs(a), std::abs(b)); }

void CollectHits(const GameObject& object, Vector2 point, std::vector<Graphic*>& hits) {
    if (!object.activeInHierarchy()) return;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(object.GetComponentAt(i)); graphic && graphic->Raycast(point)) {
            hits.push_back(graphic);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) CollectHits(*object.GetChild(i), point, hits);
}

}  // namespace

void UiRenderer::Build(const World& world, float pixelsPerUnit, DrawList& list) {
    pixelsPerUnit_ = pixelsPerUnit;
    for (std::size_t i = 0; i < world.rootCount(); ++i) Visit(*world.GetRoot(i), 1.0f, list);
}

std::vector<Graphic*> UiRenderer::RaycastAll(const World& world, Vector2 worldPoint) {
    std::vector<Graphic*> hits;
    for (std::size_t i = 0; i < world.rootCount(); ++i) CollectHits(*world.GetRoot(i), worldPoint, hits);
    return {hits.rbegin(), hits.rend()};
}

void UiRenderer::Visit(const GameObject& object, float alpha, DrawList& list) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    const RectMask* mask = nullptr;
    // Groups and masks are read before any graphic is emitted, so a graphic listed ahead of its
    // FadingGroup still fades.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (auto* group = dynamic_cast<FadingGroup*>(c)) {
            // Parent alpha 0.5 and group alpha 0.4 give 0.2, or 0.4 when parent groups are
            // ignored.
            if (group->enabled()) alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        } else if (auto* m = dynamic_cast<RectMask*>(c); m != nullptr && m->enabled() && mask == nullptr) {
            mask = m;
        }
    }
    if (alpha <= 0) return;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(object.GetComponentAt(i)); graphic && graphic->isActiveAndEnabled()) {
            Emit(*graphic, alpha, list);
        }
    }
    if (object.childCount() == 0) return;
    // Pushed after the object's own graphics, so the mask clips only descendants; the pop below
    // must match it.
    if (mask != nullptr) list.PushClip(mask->clipRect());
    for (std::size_t i = 0; i < object.childCount(); ++i) Visit(*object.GetChild(i), alpha, list);
    if (mask != nullptr) list.PopClip();
}

void UiRenderer::Emit(Graphic& graphic, float alpha, DrawList& list) {
    const RectTransform& rt = graphic.rectTransform();
    const Affine2 toWorld = rt.localToWorld();
    // Length of each transformed axis times the canvas scale: with pixelsPerUnit_ 2, a = 3 and b =
    // 4, ppu.x is 2 * 5 = 10. Pure rotation keeps these lengths, so turning a graphic does not
    // rebuild it.
    const Vector2 ppu{pixelsPerUnit_ * std::sqrt(toWorld.a * toWorld.a + toWorld.b * toWorld.b),
                      pixelsPerUnit_ * std::sqrt(toWorld.c * toWorld.c + toWorld.d * toWorld.d)};
    const Rect rect = rt.rect();
    if (graphic.dirty_ || !(rect == graphic.builtRect_) || !(graphic.color == graphic.builtColor_) ||
        !NearlyEqual(ppu.x, graphic.pixelsPerUnit_.x) || !NearlyEqual(ppu.y, graphic.pixelsPerUnit_.y)) {
        graphic.pixelsPerUnit_ = ppu;
        graphic.builtRect_ = rect;
        graphic.builtColor_ = graphic.color;
        // Cleared even if OnPopulateMesh then fails, so a failing graphic stays empty until an
        // input changes or it is marked dirty, instead of failing again on each Build.
        graphic.dirty_ = false;
        graphic.mesh_.Clear();
        const bool built = Guarded("building the mesh of " + graphic.typeName() + " on " + graphic.gameObject().path(),
                                   [&] { graphic.OnPopulateMesh(graphic.mesh_); });
        if (!built) graphic.mesh_.Clear();
        ++meshRebuilds_;
    }
    const MeshBuilder& mesh = graphic.mesh_;
    if (mesh.triangleCount() == 0) return;
    const auto vertices = mesh.vertices();
    scratch_.resize(vertices.size());
    const bool fade = alpha < 1;
    bool visible = false;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const UIVertex& v = vertices[i];
        // Only the copy is placed and faded, so moving or fading a graphic keeps its mesh.
        scratch_[i] = {toWorld.TransformPoint(v.position), v.uv, fade ? v.color.WithAlphaScaled(alpha) : v.color};
        visible = visible || scratch_[i].color.a != 0;
    }
    // A mesh whose every vertex is fully transparent draws nothing; sending it would still cost a
    // rasteriser pass over its area (an invisible full-screen tap catcher is a full-screen blend).
    if (!visible) return;
    const auto indices = mesh.indices();
    // The parts index into one shared vertex array; each draws its own index range with its own
    // texture.
    for (const MeshBuilder::Part& part : mesh.parts()) {
        list.AddTriangles(part.texture.get(), scratch_, indices.subspan(part.firstIndex, part.indexCount));
    }
}

}  // namespace varunel
