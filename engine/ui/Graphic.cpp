/*
 * Ties a graphic to the engine's canvas and decides whether a point hits it. The hit test checks
 * the graphic's own state and shape first, then climbs to the root, where an enclosing mask or
 * fading group can still veto the hit.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/RectMask.h"

namespace varunel {

Graphic::Graphic() {
    // A world may have no engine; the graphic is then built without a canvas.
    if (Engine* engine = gameObject().world().engine()) engine->GetSystem<Canvas>();
}

void Graphic::OnPopulateMesh(MeshBuilder&) {}

bool Graphic::ContainsPoint(Vector2 worldPoint) const { return rectTransform().ContainsWorldPoint(worldPoint); }

bool Graphic::Raycast(Vector2 worldPoint) const {
    if (!raycastTarget || !isActiveAndEnabled() || IsDestroying()) return false;
    if (!ContainsPoint(worldPoint)) return false;
    bool groupsApply = true;
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (auto* mask = dynamic_cast<RectMask*>(c)) {
                if (mask->isActiveAndEnabled() && !mask->ContainsWorldPoint(worldPoint)) return false;
            } else if (auto* group = dynamic_cast<FadingGroup*>(c); group != nullptr && groupsApply) {
                if (!group->isActiveAndEnabled()) continue;
                if (!group->blocksRaycasts) return false;
                // Later groups are passed over, yet the climb goes on, because a RectMask higher
                // up still clips the point.
                if (group->ignoreParentGroups) groupsApply = false;
            }
        }
    }
    return true;
}

}  // namespace varunel
