#pragma once
// The part of a backend that turns the UI's draw list into pixels. The canvas hands every frame's list to
// the engine's backend when the backend is one of these (the headless backend is not: it draws nothing).

#include "engine/render/DrawList.h"

namespace varunel {

class Rasterizer;

class RenderSurface {
public:
    virtual ~RenderSurface() = default;

    // Called in the render phase, before Present, with the frame's list and the mapping from design units to
    // the surface's pixels. An unchanged frame may be skipped.
    virtual void DrawFrame(const DrawList& list, const PixelMapping& mapping, Color clearColor) = 0;
    // The rasteriser behind it, for figures (frames drawn and skipped, uploads); null when none yet.
    virtual const Rasterizer* rasterizer() const = 0;
};

}  // namespace varunel
