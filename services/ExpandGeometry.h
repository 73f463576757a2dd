#pragma once
// Vectors read from and written to JSON, rounding to integer vectors, and 2D geometry. Angles are in degrees
// unless the name says otherwise; pi is the single-precision 3.1415927.

#include "engine/core/Math.h"
#include "engine/json/Json.h"

namespace varunel::Expand {

inline constexpr float kPi = 3.1415927f;

// (ToFloat of element 0, ToFloat of element 1); a missing element reads as 0.
Vector2 ToVector2(const Json& value);
Vector2 ToVector(const Json& value);
// Exactly two elements: z = 0; otherwise elements 0, 1 and 2.
Vector3 ToVector3(const Json& value);
Vector2Int ToVector2Int(const Json& value);
// [x, y] as doubles; a 3-vector's z is not written.
Json ToJson(Vector2 value);
Json ToJson(Vector3 value);
// [x, y] as integers.
Json ToJsonData(Vector2Int value);

// (Round(x), Round(y)); z is ignored.
Vector2Int ToInt(Vector2 value);
Vector2Int ToInt(Vector3 value);

float Angle2PiAngle(float angle);
float PiAngle2Angle(float angle);
// A clockwise turn by `angle` in a y-up plane: (x cos r + y sin r, y cos r - x sin r); z is ignored.
Vector2 RotateByAngle(Vector2 ori, float angle);
Vector2 RotateByAngle(Vector3 ori, float angle);
Vector2 RotateAngle(Vector2 org, float angle);
// `ori` turned by `angle` about the axis `axe` (right-hand rule); a zero axis leaves it unchanged.
Vector3 VectorRotate(Vector3 ori, float angle, Vector3 axe);

// |org| x cos of the unsigned angle between the x, y parts of org and target (taken as 0 when the product of
// their lengths is below 1e-15); |org| is org's full length.
float GetProjectionValue(Vector3 org, Vector3 target);
float GetProjectionValue(Vector2 org, Vector3 target);
// The x, y parts of target's unit vector (normalised in 3D) times GetProjectionValue.
Vector2 GetProjection(Vector3 org, Vector3 target);
Vector2 GetProjection(Vector2 org, Vector3 target);
// Squared distance strictly below distance squared.
bool IsDistanceLess(Vector2 v1, Vector2 v2, float distance);

Vector2 To2D(Vector3 value);
Vector3 To3D(Vector2 value);
Vector3 To3D(Vector2Int value);

}  // namespace varunel::Expand
