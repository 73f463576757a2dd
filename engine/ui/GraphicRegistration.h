#pragma once
// Makes the graphics nameable in scene files. Call once at start-up, before the first scene load; calling
// again is harmless. Fields:
//
//   Image        sprite (an asset path to a PNG or SVG), color, raycastTarget, preserveAspect
//   MeshGraphic  color, raycastTarget (its mesh comes from code)
//   FadingGroup  alpha, interactable, blocksRaycasts, ignoreParentGroups
//   RectMask     (no fields)
//
// A sprite path that names no file stops the load (the scene loader's rule for assets); a file that is
// there but cannot be decoded logs its error and the image draws nothing. Images naming the same file share
// one decoded sprite.

namespace varunel {

void RegisterGraphicComponents();

}  // namespace varunel
