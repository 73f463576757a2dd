#pragma once
// Makes the gallery's components nameable in scene files. Call once at start-up, before the first scene
// load; calling again is harmless. Fields:
//
//   Typewriter     secondsPerCodePoint, playOnStart
//   RadarChart     values (0..1 per axis), color, gridColor, bandColor, spokeColor, raycastTarget
//   GalleryScreen  the widgets and labels it wires (see GalleryScreen.h), itemPrefab, itemCount

namespace varunel {

void RegisterGalleryComponents();

}  // namespace varunel
