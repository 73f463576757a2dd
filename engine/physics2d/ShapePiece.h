#pragma once
// The geometry colliders are tested with: every collider becomes one or more convex pieces in world space,
// each a point, a segment or a convex polygon (its corners in order), swollen by a radius. A circle is a
// point with a radius, a capsule a segment with one, a box a polygon with none, an edge one segment per
// pair of neighbouring points. Two pieces touch when some point of one lies within the sum of the radii
// of the other; touching edges count.

#include <array>

#include "engine/core/Math.h"

namespace varunel {

struct ShapePiece {
    static constexpr int kMaxCorners = 4;

    std::array<Vector2, kMaxCorners> corners{};
    int count = 1;  // 1 point, 2 segment, 3..4 convex polygon
    float radius = 0;

    static ShapePiece Point(Vector2 p, float radius);
    static ShapePiece Segment(Vector2 a, Vector2 b, float radius);
    // Corners in order around the polygon (either way round).
    static ShapePiece Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d);

    // The axis-aligned bounds, radius included.
    Rect Bounds() const;
};

// True when the two pieces overlap or touch.
bool Touches(const ShapePiece& a, const ShapePiece& b);

// Squared distance between the segments a0–a1 and b0–b1 (0 when they cross); a point is a segment of length 0.
float SegmentDistanceSquared(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1);

}  // namespace varunel
