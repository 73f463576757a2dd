/*
 * Converts vectors between JSON, float and integer form, and rotates and projects them. The JSON
 * readers fetch through Element, so a short array or a non-array is never indexed out of range.
 * Angles stay in degrees between functions and become radians only around the trigonometric calls.
 * Many overloads just narrow or widen their vector and hand over to one implementation.
 */
#include "services/ExpandGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/json/JsonMapper.h"
#include "services/ExpandJson.h"
#include "services/ExpandNumber.h"

namespace varunel::Expand {
namespace {

const Json& Element(const Json& value, std::size_t i) {
    // Static, because the function returns a reference that must outlive the call.
    static const Json absent;
    return value.is_array() && i < value.size() ? value[i] : absent;
}

float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The unsigned angle in degrees between two 2-vectors, 0 when either is (nearly) zero.
float UnsignedAngle(Vector2 a, Vector2 b) {
    const float denominator = std::sqrt((a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y));
    if (denominator < 1e-15f) return 0;
    // Rounding can push the quotient of parallel vectors just past 1, where acos would give NaN.
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / denominator, -1.0f, 1.0f);
    return PiAngle2Angle(std::acos(cosine));
}

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

}  // namespace

Vector2 ToVector2(const Json& value) { return {ToFloat(Element(value, 0)), ToFloat(Element(value, 1))}; }

Vector2 ToVector(const Json& value) { return ToVector2(value); }

Vector3 ToVector3(const Json& value) {
    const float z = value.is_array() && value.size() == 2 ? 0.0f : ToFloat(Element(value, 2));
    return {ToFloat(Element(value, 0)), ToFloat(Element(value, 1)), z};
}

Vector2Int ToVector2Int(const Json& value) { return {ToInt(Element(value, 0)), ToInt(Element(value, 1))}; }

Json ToJson(Vector2 value) { return Json::array({JsonMapper::ToJson(value.x), JsonMapper::ToJson(value.y)}); }

// ToVector3 reads the two elements back with z = 0, so a round trip loses z.
Json ToJson(Vector3 value) { return ToJson(value.xy()); }

Json ToJsonData(Vector2Int value) { return Json::array({value.x, value.y}); }

Vector2Int ToInt(Vector2 value) { return {Round(value.x), Round(value.y)}; }

Vector2Int ToInt(Vector3 value) { return {Round(value.x), Round(value.y)}; }

float Angle2PiAngle(float angle) { return angle * kPi / 180.0f; }

float PiAngle2Angle(float angle) { return angle / kPi * 180.0f; }

Vector2 RotateByAngle(Vector2 ori, float angle) {
    const float r = Angle2PiAngle(angle);
    const float c = std::cos(r);
    const float s = std::sin(r);
    // Turning (1, 0) by 90 gives (0, -1).
    return {ori.x * c + ori.y * s, ori.y * c - ori.x * s};
}

Vector2 RotateByAngle(Vector3 ori, float angle) { return RotateByAngle(ori.xy(), angle); }

Vector2 RotateAngle(Vector2 org, float angle) { return RotateByAngle(org, angle); }

Vector3 VectorRotate(Vector3 ori, float angle, Vector3 axe) {
    const float length = Length(axe);
    // The length divides below, so a near-zero axis must leave first.
    if (length < 1e-6f) return ori;
    const float half = Angle2PiAngle(angle) * 0.5f;
    // Dividing by the length normalises the axis, so its size has no effect. With axis (0, 0, 2)
    // and 90 degrees, (1, 0, 0) becomes (0, 1, 0), the opposite sense to RotateByAngle.
    const float s = std::sin(half) / length;
    const Vector3 q{axe.x * s, axe.y * s, axe.z * s};  // the rotation quaternion's vector part
    const float w = std::cos(half);
    // v' = v + 2w (q x v) + 2 q x (q x v)
    const Vector3 t = Cross(q, ori) * 2.0f;
    return ori + t * w + Cross(q, t);
}

float GetProjectionValue(Vector3 org, Vector3 target) {
    // The result is negative beyond 90 degrees. Since z counts in the length but not in the angle,
    // org (3, 0, 4) on target (1, 0, 0) gives 5, not 3.
    return Length(org) * std::cos(Angle2PiAngle(UnsignedAngle(org.xy(), target.xy())));
}

float GetProjectionValue(Vector2 org, Vector3 target) { return GetProjectionValue(Vector3(org), target); }

Vector2 GetProjection(Vector3 org, Vector3 target) {
    const float length = Length(target);
    // A near-zero target gets a zero unit vector, which makes the result (0, 0) even though
    // GetProjectionValue then returns the full length of org.
    const Vector3 unit = length > 1e-5f ? target * (1.0f / length) : Vector3();
    return unit.xy() * GetProjectionValue(org, target);
}

Vector2 GetProjection(Vector2 org, Vector3 target) { return GetProjection(Vector3(org), target); }

bool IsDistanceLess(Vector2 v1, Vector2 v2, float distance) {
    const Vector2 d = v1 - v2;
    // Comparing squares avoids the root, but drops the sign: a distance of -2 tests like 2.
    return d.x * d.x + d.y * d.y < distance * distance;
}

Vector2 To2D(Vector3 value) { return value.xy(); }

Vector3 To3D(Vector2 value) { return Vector3(value); }

Vector3 To3D(Vector2Int value) { return {static_cast<float>(value.x), static_cast<float>(value.y), 0}; }

}  // namespace varunel::Expand
