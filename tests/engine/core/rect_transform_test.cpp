/*
 * Checks how a rectangle gets its size and place from its parent, through an engine built afresh
 * for each test. The table-driven cases put one child under a fixed parent and vary only anchors,
 * pivot, offset and size delta. The last test sets scale and rotation on a parent, then goes the
 * other way, from a wanted world position or size back to the stored fields.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace varunel {
namespace {

::testing::AssertionResult Near(Vector2 actual, Vector2 expected) {
    // Both axes must be within 0.001. A NaN makes the comparison false, so it fails instead of
    // slipping through.
    if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") != (" << expected.x << ", "
                                         << expected.y << ")";
}

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 expectedSize;
    Vector2 expectedWorldPivot;  // parent: 400 × 200 centred at (500, 1000), pivot in the middle
};

class RectGeometry : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectGeometry, SizeAndPositionFollowAnchorsAndPivot) {
    const RectCase& c = GetParam();
    Engine engine;
    GameObject& parent = engine.world().CreateObject("Parent");
    RectTransform& pr = parent.rectTransform();
    // Both anchors sit on the canvas's lower-left corner, the world origin, so the anchored
    // position is the world position whatever the canvas size.
    pr.anchorMin = pr.anchorMax = {0, 0};
    pr.pivot = {0.5f, 0.5f};
    pr.anchoredPosition = {500, 1000};
    pr.sizeDelta = {400, 200};
    RectTransform& r = parent.CreateChild("Child").rectTransform();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.anchoredPosition;
    r.sizeDelta = c.sizeDelta;
    EXPECT_TRUE(Near(r.size(), c.expectedSize));
    EXPECT_TRUE(Near(r.position(), c.expectedWorldPivot));
    // The lower-left corner lies pivot × size before the pivot: for TopLeftCornerPivot, (305,
    // 1095) − (0, 50) = (305, 1045).
    EXPECT_TRUE(Near(r.worldRect().min(), c.expectedWorldPivot - Vector2::Scale(c.pivot, c.expectedSize)));
}

// The parent spans (300, 900) to (700, 1100). A size is the anchor span plus the size delta, so
// StretchedWithMargins gives 400 − 20 by 200 − 40.
INSTANTIATE_TEST_SUITE_P(
    RectTransform, RectGeometry,
    ::testing::Values(
        RectCase{"CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {500, 1000}},
        RectCase{"OffsetFromCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {100, 50}, {510, 980}},
        RectCase{"TopLeftCornerPivot", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {100, 50}, {305, 1095}},
        RectCase{"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 160}, {500, 1000}},
        RectCase{"StretchedHorizontallyAtBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {400, 30}, {500, 910}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RectTransform, ScaleRotationAndWorldPointsCompose) {
    Engine engine;
    engine.world().SetCanvasSize({1080, 1920});
    GameObject& parent = engine.world().CreateObject("Parent");  // a 100 × 100 point in the canvas centre
    RectTransform& pr = parent.rectTransform();
    pr.localScale = {2, 2, 1};
    pr.localRotation = 90;
    EXPECT_TRUE(Near(pr.position(), {540, 960}));

    RectTransform& r = parent.CreateChild("Child").rectTransform();
    r.anchoredPosition = {10, 0};  // 10 right in the parent: 20 up in the world after ×2 and 90°
    EXPECT_TRUE(Near(r.position(), {540, 980}));
    EXPECT_TRUE(r.ContainsWorldPoint({540, 980}));
    EXPECT_TRUE(r.ContainsWorldPoint({540 + 99, 980}));   // 100 wide, ×2 → 200 world units tall/wide
    EXPECT_FALSE(r.ContainsWorldPoint({540 + 101, 980}));
    EXPECT_TRUE(Near(r.WorldToLocal({540, 980}), {0, 0}));

    r.SetPosition({600, 900});
    EXPECT_TRUE(Near(r.position(), {600, 900}));
    // The world offset from the parent is (60, −60); undoing the 90° turn gives (−60, −60), and
    // halving for the scale gives (−30, −30).
    EXPECT_TRUE(Near(r.anchoredPosition, {-30, -30}));

    r.SetLocalPosition({1, 2, 3});
    EXPECT_TRUE(Near(r.localPosition().xy(), {1, 2}));
    EXPECT_FLOAT_EQ(r.localPosition().z, 3);

    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.SetSize({60, 40});
    EXPECT_TRUE(Near(r.size(), {60, 40}));
    // The anchors now span the parent's 100 × 100, so the stored delta is 60 − 100 and 40 − 100.
    EXPECT_TRUE(Near(r.sizeDelta, {-40, -60}));
}

}  // namespace
}  // namespace varunel
