#pragma once
// Makes the graphics nameable in scene files. Call once at start-up, before the first scene load; calling
// again is harmless. Every graphic has the fields color and raycastTarget; besides them:
//
//   Image        sprite (an asset path to a PNG or SVG), preserveAspect
//   MeshGraphic  (its mesh comes from code)
//   SpriteRenderer  sprite, pixelsPerUnit, size, pivot (sprite pixels)
//   FadingGroup  alpha, interactable, blocksRaycasts, ignoreParentGroups
//   RectMask     (no fields)
//
// A sprite path that names no file stops the load (the scene loader's rule for assets); a file that is
// there but cannot be decoded logs its error and the image draws nothing. Images naming the same file share
// one decoded sprite.

#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace varunel {

void RegisterGraphicComponents();

// Registers a graphic type with the fields every graphic has; bind the type's own on the list returned:
//
//     RegisterGraphic<RadarChart>("RadarChart").Field("gridColor", &RadarChart::gridColor);
template <class G>
Fields<G>& RegisterGraphic(std::string name) {
    static_assert(std::is_base_of_v<Graphic, G>, "RegisterGraphic<G>: G must be a Graphic");
    return ComponentRegistry::Register<G>(std::move(name))
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace varunel
