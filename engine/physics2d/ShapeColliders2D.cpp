/*
 * Turns each collider shape into world-space pieces for the contact tests, appending to `out`
 * without clearing it. Corners, centres and segment ends go through toWorld, while a radius is a
 * plain length that a point transform cannot stretch and so is multiplied by radiusScale. Negative
 * radii and capsule sizes are made positive first.
 */
#include "engine/physics2d/ShapeColliders2D.h"

#include <algorithm>
#include <cmath>

namespace varunel {

void BoxCollider2D::AppendPieces(const Affine2& toWorld, float, std::vector<ShapePiece>& out) const {
    const Vector2 h = size * 0.5f;
    out.push_back(ShapePiece::Quad(toWorld.TransformPoint(offset + Vector2{-h.x, -h.y}),
                                   toWorld.TransformPoint(offset + Vector2{h.x, -h.y}),
                                   toWorld.TransformPoint(offset + Vector2{h.x, h.y}),
                                   toWorld.TransformPoint(offset + Vector2{-h.x, h.y})));
}

void CircleCollider2D::AppendPieces(const Affine2& toWorld, float radiusScale, std::vector<ShapePiece>& out) const {
    out.push_back(ShapePiece::Point(toWorld.TransformPoint(offset), std::abs(radius) * radiusScale));
}

void CapsuleCollider2D::AppendPieces(const Affine2& toWorld, float radiusScale, std::vector<ShapePiece>& out) const {
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const float across = std::abs(vertical ? size.x : size.y);
    const float along = std::abs(vertical ? size.y : size.x);
    const float radius = across * 0.5f;
    // The default vertical 50 x 100 gives radius 25 and halfStraight 50 - 25 = 25, so the segment
    // runs from 25 below to 25 above the offset. A vertical 100 x 50 gives 25 - 50, which the
    // clamp turns into 0: a circle of radius 50.
    const float halfStraight = std::max(0.0f, along * 0.5f - radius);
    const Vector2 axis = vertical ? Vector2{0, halfStraight} : Vector2{halfStraight, 0};
    out.push_back(ShapePiece::Segment(toWorld.TransformPoint(offset - axis), toWorld.TransformPoint(offset + axis),
                                      radius * radiusScale));
}

void EdgeCollider2D::AppendPieces(const Affine2& toWorld, float radiusScale, std::vector<ShapePiece>& out) const {
    const float r = std::abs(edgeRadius) * radiusScale;
    // The loop below makes no segment from a single point, so it is added here.
    if (points.size() == 1) out.push_back(ShapePiece::Point(toWorld.TransformPoint(offset + points[0]), r));
    for (std::size_t i = 1; i < points.size(); ++i) {
        out.push_back(ShapePiece::Segment(toWorld.TransformPoint(offset + points[i - 1]),
                                          toWorld.TransformPoint(offset + points[i]), r));
    }
}

}  // namespace varunel
