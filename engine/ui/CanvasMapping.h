#pragma once
// How the portrait design canvas sits on a screen of any size. The canvas is 1080 design units wide. On a
// screen taller than 9:16 it fills the width and grows in height to the screen's proportion; on a wider one
// it stays 1080 × 1920, fills the height, sits centred, and cover bars hide the screen left and right of it.
// Design units have y up from the lower-left corner; screen pixels have y down from the top-left.

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace varunel {

struct CanvasMapping {
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;

    Vector2Int screenSize{1080, 1920};
    // The canvas rectangle (0, 0)–designSize, in design units; top-level UI objects lie in it.
    Vector2 designSize{kDesignWidth, kDesignHeight};
    // Screen pixels per design unit.
    float scale = 1;
    // Screen pixel (y down) of the canvas's upper-left corner.
    Vector2 topLeftPixel{};
    // Width in pixels of each cover bar (left and right); 0 when the screen is not wider than 9:16.
    float coverBarPixels = 0;

    // The mapping for a screen of `pixels`; a zero or negative size is treated as 1080 × 1920.
    static CanvasMapping ForScreen(Vector2Int pixels);

    friend constexpr bool operator==(const CanvasMapping&, const CanvasMapping&) = default;
    bool hasCoverBars() const { return coverBarPixels > 0; }
    // A screen pixel position (y down, as pointer events come) to design units.
    Vector2 ScreenToDesign(Vector2 pixel) const;
    Vector2 DesignToScreen(Vector2 design) const;
    // The left and right cover bars in design units (they lie outside 0..designSize.x); empty rects when
    // there are none.
    Rect leftCoverBar() const;
    Rect rightCoverBar() const;
    // The same mapping in the form a rasteriser takes.
    PixelMapping pixelMapping() const;
};

}  // namespace varunel
