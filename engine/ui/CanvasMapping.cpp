/*
 * Fits the design canvas to a screen and converts between the two coordinate systems. ForScreen
 * derives all the fields together, and the conversions and bar rectangles rely on them agreeing,
 * so changing one field alone would break the mapping.
 */
#include "engine/ui/CanvasMapping.h"

namespace varunel {

CanvasMapping CanvasMapping::ForScreen(Vector2Int pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) pixels = {static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight)};
    CanvasMapping m;
    m.screenSize = pixels;
    const float w = static_cast<float>(pixels.x), h = static_cast<float>(pixels.y);
    // Compared as products so that an exact 9:16 screen takes the first branch without rounding noise.
    if (h * kDesignWidth >= w * kDesignHeight) {
        m.scale = w / kDesignWidth;
        // A 540 × 1200 screen gives scale 0.5 and a canvas of 1080 × 2400.
        m.designSize = {kDesignWidth, h / m.scale};
        m.topLeftPixel = {0, 0};
    } else {
        m.scale = h / kDesignHeight;
        m.designSize = {kDesignWidth, kDesignHeight};
        // A 1920 × 1080 screen gives scale 0.5625, a canvas 607.5 pixels wide and bars of 656.25
        // pixels each.
        m.coverBarPixels = (w - kDesignWidth * m.scale) / 2;
        m.topLeftPixel = {m.coverBarPixels, 0};
    }
    return m;
}

Vector2 CanvasMapping::ScreenToDesign(Vector2 pixel) const {
    // Subtracting from the canvas height flips y: the top pixel row maps to designSize.y, the
    // bottom edge to 0.
    return {(pixel.x - topLeftPixel.x) / scale, designSize.y - (pixel.y - topLeftPixel.y) / scale};
}

Vector2 CanvasMapping::DesignToScreen(Vector2 design) const {
    return {topLeftPixel.x + design.x * scale, topLeftPixel.y + (designSize.y - design.y) * scale};
}

Rect CanvasMapping::leftCoverBar() const {
    if (!hasCoverBars()) return {};
    const float width = coverBarPixels / scale;
    return {-width, 0, width, designSize.y};
}

Rect CanvasMapping::rightCoverBar() const {
    if (!hasCoverBars()) return {};
    return {designSize.x, 0, coverBarPixels / scale, designSize.y};
}

PixelMapping CanvasMapping::pixelMapping() const {
    PixelMapping p;
    p.scale = scale;
    // The lower-left corner of the canvas in pixels, where design (0, 0) lies; topLeftPixel is the
    // upper one.
    p.origin = {topLeftPixel.x, topLeftPixel.y + designSize.y * scale};
    p.targetSize = screenSize;
    return p;
}

}  // namespace varunel
