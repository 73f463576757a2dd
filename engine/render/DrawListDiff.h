#pragma once
// Where two frames' draw lists differ on screen: the triangles the lists share from the front and from the
// back are matched, and what is left in either (what went away and what came) is the changed part. A
// triangle matches another when its texture (id and version), its clip and its three vertices are the same.
// A change in the middle of a long list (one more glyph of a line being typed, a card fading) is found
// exactly; two changes far apart give the box that spans both.

#include "engine/render/DrawList.h"

namespace varunel {

// The pixel rectangle (x, y from the top-left; whole pixels, one pixel of margin) covering every triangle
// that differs between `before` and `after`, each cut by its clip, and the screen; zero-sized when the
// lists draw the same. Both lists are mapped with `mapping`.
Rect ChangedPixels(const DrawList& before, const DrawList& after, const PixelMapping& mapping);

}  // namespace varunel
