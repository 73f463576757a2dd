/*
 * Evaluates the easing curves at chosen times and compares them with known values, then checks
 * rules that hold for the whole enum: exact ends, clamped time and names that parse back to the
 * same value. The table covers individual shapes; the loops run over kEnumCount, so they also
 * reach eases that have no row in the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace varunel {
namespace {

// One point on a curve. For InOutQuad at 0.75 the second half gives 1 - 2 × 0.25² = 0.875; for
// OutBounce at 0.2 the first arc gives 7.5625 × 0.04 = 0.3025.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Hand-computed points of each curve; Back and Elastic leave 0..1 on their way.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25f},      {Ease::Linear, 0.5f, 0.5f},
    {Ease::InQuad, 0.25f, 0.0625f},    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.25f, 0.4375f},   {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.5f, 0.5f},   {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.25f, 0.578125f}, {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuart, 0.5f, 0.9375f},  {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InSine, 0.5f, 0.2928932f},  {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},  {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 0.7f, 1.0801995f},
    {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(Ease, CurvesPassThroughTheirKnownPoints) {
    for (const EaseCase& c : kCases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f) << ToString(c.ease) << " at " << c.t;
    }
}

TEST(Ease, EveryCurveStartsAndEndsExactlyAndClampsItsTime) {
    // The cast from int relies on the enum's values running from 0 without gaps.
    for (int i = 0; i < kEnumCount<Ease>; ++i) {
        const Ease e = static_cast<Ease>(i);
        // Exact equality matters at the ends: a curve that stops at 0.999999 would leave its
        // target slightly off its final pose.
        EXPECT_EQ(EaseValue(e, 0), 0.0f) << ToString(e);
        EXPECT_EQ(EaseValue(e, 1), 1.0f) << ToString(e);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << ToString(e);
        EXPECT_EQ(EaseValue(e, 3), 1.0f) << ToString(e);
        // NaN fails every ordinary comparison, so a clamp can let it through; the result must be
        // the start value, not NaN.
        EXPECT_EQ(EaseValue(e, std::nanf("")), 0.0f) << ToString(e);
        // Just inside the ends the curves are continuous: no jump at 0 or 1 (Circ is steep there).
        EXPECT_NEAR(EaseValue(e, 1e-4f), 0.0f, 0.02f) << ToString(e);
        // InCirc needs the wide tolerance: at 1 - 0.0001 it is still about sqrt(0.0002) = 0.014
        // short of 1.
        EXPECT_NEAR(EaseValue(e, 1 - 1e-4f), 1.0f, 0.02f) << ToString(e);
    }
}

TEST(Ease, OutBackOvershootsAndComesBack) {
    float peak = 0;
    // A hundred steps are fine enough to catch the crest, which is about 1.10 near t = 0.58.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i < kEnumCount<Ease>; ++i) {
        const Ease e = static_cast<Ease>(i);
        // This also fails if two values share a name, because the name could parse back to only
        // one of them.
        EXPECT_EQ(ParseEnum<Ease>(ToString(e)), e) << ToString(e);
    }
    // Matching is case-sensitive, and a miss gives an empty optional, not a default ease.
    EXPECT_EQ(ParseEnum<Ease>("outQuad"), std::nullopt);
    EXPECT_EQ(ParseEnum<Ease>(""), std::nullopt);
}

}  // namespace
}  // namespace varunel
