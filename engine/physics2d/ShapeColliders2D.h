#pragma once
// The four collider shapes. Sizes and radii are local lengths: the object's scale stretches them (a
// circle, a capsule's round ends and an edge's radius by the larger of the x and y scales).

#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/physics2d/Collider2D.h"

namespace varunel {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{100, 100};

protected:
    void AppendPieces(const Affine2& toWorld, float radiusScale, std::vector<ShapePiece>& out) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 50;

protected:
    void AppendPieces(const Affine2& toWorld, float radiusScale, std::vector<ShapePiece>& out) const override;
};

enum class CapsuleDirection2D { Vertical, Horizontal };
template <>
struct EnumNames<CapsuleDirection2D> {
    static constexpr const char* names[] = {"Vertical", "Horizontal"};
};

// A rectangle of `size` with fully rounded ends along `direction`: a vertical one has ends of radius
// size.x / 2 and its straight part is what is left of size.y (a circle when there is nothing left).
class CapsuleCollider2D : public Collider2D {
public:
    Vector2 size{50, 100};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

protected:
    void AppendPieces(const Affine2& toWorld, float radiusScale, std::vector<ShapePiece>& out) const override;
};

// A line through `points` (open, not a loop), thickened by `edgeRadius`. Fewer than two points: a single
// point (or nothing at all without points).
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-50, 0}, {50, 0}};
    float edgeRadius = 0;

protected:
    void AppendPieces(const Affine2& toWorld, float radiusScale, std::vector<ShapePiece>& out) const override;
};

}  // namespace varunel
