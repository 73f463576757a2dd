/*
 * Decides whether two convex pieces touch by comparing the squared distance between their cores,
 * the shapes without radii, with the square of the summed radii. When a polygon is involved a
 * separating axis test comes first, since the distance between outlines does not show that one
 * core lies inside the other. Working with squares avoids taking roots.
 */
#include "engine/physics2d/ShapePiece.h"

#include <algorithm>
#include <limits>

namespace varunel {
namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Projects p onto the line through a and b and clamps t to the segment's ends. A segment of length
// 0 keeps t at 0, which gives the distance to the point a and avoids dividing by zero.
float PointSegmentDistanceSquared(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = Dot(ab, ab);
    float t = lengthSquared > 0 ? Dot(p - a, ab) / lengthSquared : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const Vector2 d = p - (a + ab * t);
    return Dot(d, d);
}

// True only for a proper crossing, where each segment has its ends strictly on opposite sides of
// the other. Segments that share an end or lie on one line give zero products and return false;
// SegmentDistanceSquared covers them with its end-point distances.
bool SegmentsCross(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1) {
    const float d1 = Cross(a1 - a0, b0 - a0), d2 = Cross(a1 - a0, b1 - a0);
    const float d3 = Cross(b1 - b0, a0 - b0), d4 = Cross(b1 - b0, a1 - b0);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The piece's extent along `axis`.
void Project(const ShapePiece& piece, Vector2 axis, float& lo, float& hi) {
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    for (int i = 0; i < piece.count; ++i) {
        const float v = Dot(piece.corners[i], axis);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

// Whether an edge normal of `owner` separates the two cores (radii left out).
bool SeparatedAlongEdgesOf(const ShapePiece& owner, const ShapePiece& a, const ShapePiece& b) {
    if (owner.count < 2) return false;
    const int edges = owner.count == 2 ? 1 : owner.count;
    for (int i = 0; i < edges; ++i) {
        const Vector2 edge = owner.corners[(i + 1) % owner.count] - owner.corners[i];
        const Vector2 axis{-edge.y, edge.x};
        if (axis.x == 0 && axis.y == 0) continue;
        float aLo, aHi, bLo, bHi;
        Project(a, axis, aLo, aHi);
        Project(b, axis, bLo, bHi);
        // The comparisons are strict, so cores whose extents merely meet are not separated and
        // touching counts as overlap.
        if (aHi < bLo || bHi < aLo) return true;
    }
    return false;
}

// The cores of two pieces, at least one a polygon, overlap (separating axis test over both edge sets).
bool CoresOverlap(const ShapePiece& a, const ShapePiece& b) {
    return !SeparatedAlongEdgesOf(a, a, b) && !SeparatedAlongEdgesOf(b, a, b);
}

float BoundaryDistanceSquared(const ShapePiece& a, const ShapePiece& b) {
    float best = std::numeric_limits<float>::max();
    // A point runs as one edge from its corner to itself, as (0 + 1) % 1 is 0.
    const int aEdges = a.count <= 2 ? 1 : a.count;
    const int bEdges = b.count <= 2 ? 1 : b.count;
    for (int i = 0; i < aEdges; ++i) {
        const Vector2 a0 = a.corners[i], a1 = a.corners[(i + 1) % a.count];
        for (int j = 0; j < bEdges; ++j) {
            best = std::min(best, SegmentDistanceSquared(a0, a1, b.corners[j], b.corners[(j + 1) % b.count]));
        }
    }
    return best;
}

}  // namespace

ShapePiece ShapePiece::Point(Vector2 p, float radius) {
    ShapePiece piece;
    piece.corners[0] = p;
    piece.count = 1;
    piece.radius = radius;
    return piece;
}

ShapePiece ShapePiece::Segment(Vector2 a, Vector2 b, float radius) {
    ShapePiece piece;
    piece.corners[0] = a;
    piece.corners[1] = b;
    piece.count = 2;
    piece.radius = radius;
    return piece;
}

ShapePiece ShapePiece::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    ShapePiece piece;
    piece.corners = {a, b, c, d};
    piece.count = 4;
    return piece;
}

Rect ShapePiece::Bounds() const {
    Vector2 lo = corners[0], hi = corners[0];
    for (int i = 1; i < count; ++i) {
        lo = {std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y)};
        hi = {std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y)};
    }
    return {lo.x - radius, lo.y - radius, hi.x - lo.x + 2 * radius, hi.y - lo.y + 2 * radius};
}

float SegmentDistanceSquared(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1) {
    // Crossing needs its own check: (-1,0)-(1,0) and (0,-1)-(0,1) meet at the origin, yet each end
    // is 1 away from the other segment.
    if (SegmentsCross(a0, a1, b0, b1)) return 0;
    return std::min({PointSegmentDistanceSquared(a0, b0, b1), PointSegmentDistanceSquared(a1, b0, b1),
                     PointSegmentDistanceSquared(b0, a0, a1), PointSegmentDistanceSquared(b1, a0, a1)});
}

bool Touches(const ShapePiece& a, const ShapePiece& b) {
    if ((a.count >= 3 || b.count >= 3) && CoresOverlap(a, b)) return true;
    const float reach = a.radius + b.radius;
    // The cores were found apart, so with no radii to bridge the gap the answer is known without
    // the distance loops.
    if (reach <= 0 && (a.count >= 3 || b.count >= 3)) return false;
    return BoundaryDistanceSquared(a, b) <= reach * reach;
}

}  // namespace varunel
