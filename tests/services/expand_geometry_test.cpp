/*
 * Pins down the sign, axis and rounding conventions of the Expand vector and colour helpers with
 * small hand-checked values. The helpers are called directly and share no state, so the tests can
 * run in any order. Results that go through angles or normalising are compared within a tolerance,
 * and plain conversions exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "services/ExpandColor.h"
#include "services/ExpandGeometry.h"

namespace varunel {
namespace {

// Leaves room for the rounding of single-precision sines, cosines and square roots at the small
// magnitudes used here.
constexpr float kTolerance = 1e-5f;

// A failure is reported at a line inside this helper, so what is needed to tell which call it came
// from.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Positive angles turn clockwise, so x goes to −y. Both RotateByAngle and RotateAngle take degrees
// and keep this sense, and a negative angle turns the other way.
TEST(ExpandGeometry, TurnsClockwiseInAYUpPlane) {
    ExpectNear(Expand::RotateByAngle(Vector2{1, 0}, 90), {0, -1}, "x to -y");
    ExpectNear(Expand::RotateByAngle(Vector2{0, 1}, 90), {1, 0}, "y to x");
    ExpectNear(Expand::RotateAngle(Vector2{1, 1}, -90), {-1, 1}, "counter-clockwise");
    ExpectNear(Expand::RotateByAngle(Vector3(1, 0, 7), 180), {-1, 0}, "z ignored");
    EXPECT_FLOAT_EQ(Expand::Angle2PiAngle(180), 3.1415927f);
    EXPECT_FLOAT_EQ(Expand::PiAngle2Angle(3.1415927f), 180);
}

// Turns in the opposite sense to RotateByAngle: 90 degrees about +z takes x to +y. The two cannot
// be swapped without negating the angle.
TEST(ExpandGeometry, VectorRotateAboutAnAxis) {
    ExpectNear(Expand::VectorRotate(Vector3(1, 0, 0), 90, Vector3(0, 0, 1)), Vector3(0, 1, 0), "about z");
    ExpectNear(Expand::VectorRotate(Vector3(1, 0, 0), 90, Vector3(0, 0, 5)), Vector3(0, 1, 0), "axis length ignored");
    ExpectNear(Expand::VectorRotate(Vector3(0, 1, 0), 90, Vector3(1, 0, 0)), Vector3(0, 0, 1), "about x");
    ExpectNear(Expand::VectorRotate(Vector3(1, 2, 3), 360, Vector3(1, 1, 0)), Vector3(1, 2, 3), "full turn");
    // A zero axis has no direction to normalise, so the vector has to come back unchanged and not
    // as NaN.
    ExpectNear(Expand::VectorRotate(Vector3(1, 2, 3), 45, Vector3()), Vector3(1, 2, 3), "no axis");
}

TEST(ExpandGeometry, Projections) {
    EXPECT_NEAR(Expand::GetProjectionValue(Vector3(3, 4, 0), Vector3(1, 0, 0)), 3, kTolerance);
    // Only the direction of the target counts, not its length of 2: 4 × −1 = −4. The result is
    // signed, negative when the vector points away from the target.
    EXPECT_NEAR(Expand::GetProjectionValue(Vector2{3, 4}, Vector3(0, -2, 0)), -4, kTolerance);
    // A zero x, y part means angle 0: the full length of org.
    EXPECT_NEAR(Expand::GetProjectionValue(Vector3(1, 1, 5), Vector3(0, 0, 1)), std::sqrt(27.0f), kTolerance);
    ExpectNear(Expand::GetProjection(Vector3(3, 4, 0), Vector3(2, 0, 0)), {3, 0}, "onto x");
    ExpectNear(Expand::GetProjection(Vector2{3, 4}, Vector3(0, 0, 0)), {0, 0}, "onto nothing");
    // Normalised in 3D: a target leaning out of the plane shortens the result.
    ExpectNear(Expand::GetProjection(Vector2{2, 0}, Vector3(1, 0, 1)), {2 / std::sqrt(2.0f), 0}, "leaning target");
}

TEST(ExpandGeometry, DistancesConversionsAndRounding) {
    // The distance is exactly 5 and the comparison is strict, so a limit of 5 is not enough.
    EXPECT_FALSE(Expand::IsDistanceLess({0, 0}, {3, 4}, 5));
    EXPECT_TRUE(Expand::IsDistanceLess({0, 0}, {3, 4}, 5.001f));
    EXPECT_EQ(Expand::To2D(Vector3(1, 2, 3)), (Vector2{1, 2}));
    EXPECT_EQ(Expand::To3D(Vector2{1, 2}), Vector3(1, 2, 0));
    EXPECT_EQ(Expand::To3D(Vector2Int{-1, 2}), Vector3(-1, 2, 0));
    // Halves are rounded away from zero on both sides, 2.5 to 3 and −2.5 to −3, which truncating
    // or rounding to even would not give.
    EXPECT_EQ(Expand::ToInt(Vector2{2.5f, -2.5f}), (Vector2Int{3, -3}));
    EXPECT_EQ(Expand::ToInt(Vector3(0.4f, 1.6f, 9)), (Vector2Int{0, 2}));
}

TEST(ExpandColor, LightAndAlpha) {
    // Alpha is scaled together with the colours: a light of 1 doubles all four channels, 0.5 alpha
    // to 1, and a light of −1 halves them.
    EXPECT_EQ(Expand::AddLight(Color{0.25f, 0.5f, 0.1f, 0.5f}, 1), (Color{0.5f, 1, 0.2f, 1}));
    EXPECT_EQ(Expand::AddLight(Color{0.5f, 0.5f, 0.5f, 1}, -1), (Color{0.25f, 0.25f, 0.25f, 0.5f}));
    EXPECT_EQ(Expand::SetColorAlpha(Color{0.1f, 0.2f, 0.3f, 1}, 0.4f), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace
}  // namespace varunel
