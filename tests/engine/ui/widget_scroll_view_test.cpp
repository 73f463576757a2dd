#include <gtest/gtest.h>

#include <vector>

#include "WidgetTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

namespace varunel {
namespace {

using widget_testing::Box;

// A 400 × 600 viewport at (100, 100) over a 400 × 2000 column of ten 200-high buttons, pinned at the top.
class Scrolling : public widget_testing::WidgetTest {
protected:
    Scrolling() {
        Box(view, {100, 100, 400, 600});
        view.AddComponent<RectMask>();
        RectTransform& rt = content.rectTransform();
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        rt.anchoredPosition = {0, 0};
        rt.sizeDelta = {400, 2000};
        for (int i = 0; i < 10; ++i) {
            GameObject& item = content.CreateChild("Item");
            Box(item, {0, 2000 - 200.0f * static_cast<float>(i + 1), 400, 200});
            subscriptions.push_back(item.AddComponent<Button>().onClick += [this, i] { clicks.push_back(i); });
        }
        scroll.content = &content;
        scroll.horizontal = false;
        scroll.inertia = false;
        subscriptions.push_back(scroll.onValueChanged += [this](Vector2 p) { positions.push_back(p); });
    }
    float ContentTop() const { return content.rectTransform().worldRect().max().y; }

    GameObject& view = world.CreateObject("View");
    GameObject& content = view.CreateChild("Content");
    ScrollView& scroll = view.AddComponent<ScrollView>();
    std::vector<int> clicks;
    std::vector<Vector2> positions;
    std::vector<Subscription> subscriptions;  // the listeners above, for the fixture's life
};

TEST_F(Scrolling, ASmallMoveStillClicksALongDragScrollsWithoutClicking) {
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);  // at the top
    Down({300, 650});  // item 0
    Move({305, 660});  // within the threshold
    Up({305, 660});
    EXPECT_EQ(clicks, (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(ContentTop(), 700);

    Down({300, 250});  // item 2
    Move({300, 265});
    Move({300, 300});  // past the threshold: the view takes over from here, without a jump
    EXPECT_FLOAT_EQ(ContentTop(), 700);
    Move({300, 485});
    Up({300, 485});
    EXPECT_EQ(clicks, (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(ContentTop(), 700 + 185);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 185.0f / 1400, 1e-5);
    ASSERT_FALSE(positions.empty());
    EXPECT_FLOAT_EQ(positions.back().y, scroll.verticalNormalizedPosition());
}

TEST_F(Scrolling, DragsStopAtTheContentEdges) {
    Down({300, 650});
    Move({300, 600});
    Move({300, 450});  // pulling down at the top: the content may not leave the top edge
    EXPECT_FLOAT_EQ(ContentTop(), 700);
    Move({300, 600 + 5000});  // far up: the bottom edge stops it
    Up({300, 600 + 5000});
    EXPECT_FLOAT_EQ(content.rectTransform().worldRect().min().y, 100);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);

    // Sideways movement is ignored with horizontal scrolling off.
    const float left = content.rectTransform().worldRect().x;
    Down({300, 300});
    Move({350, 300});
    Move({450, 350});
    Up({450, 350});
    EXPECT_FLOAT_EQ(content.rectTransform().worldRect().x, left);
    EXPECT_FLOAT_EQ(content.rectTransform().worldRect().min().y, 100);  // still at the bottom edge
}

TEST_F(Scrolling, NormalizedPositionMapsTheScrollRange) {
    struct Case {
        float set, expectedTop;
    };
    const Case cases[] = {{1, 700}, {0, 2100}, {0.5f, 1400}, {0.25f, 1750}, {-1, 2100}, {3, 700}};
    for (const Case& c : cases) {
        scroll.SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(ContentTop(), c.expectedTop) << c.set;
    }
    positions.clear();
    scroll.SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().x, 0);  // the content is no wider than the view: its pivot's side
    ASSERT_EQ(positions.size(), 1u);

    // Clicks land on what is under the pointer after scrolling: item 4 spans 400..600 now.
    Click({300, 500});
    EXPECT_EQ(clicks, (std::vector<int>{4}));
}

TEST_F(Scrolling, InertiaGlidesAfterAFlingAndTheWheelScrolls) {
    scroll.inertia = true;
    Down({300, 250});
    Move({300, 330});  // the drag begins here
    Move({300, 400});
    Move({300, 470});
    Up({300, 470});
    const float released = ContentTop();
    Frame(5);
    EXPECT_GT(ContentTop(), released);  // still moving up
    EXPECT_GT(scroll.velocity().y, 0);
    Seconds(10);
    EXPECT_FLOAT_EQ(scroll.velocity().y, 0);

    scroll.SetVerticalNormalizedPosition(1);
    InputEvent wheel;
    wheel.type = InputEventType::Scroll;
    wheel.position = {300, 400};
    wheel.delta = {0, -120};  // turned towards the user: further down the list
    engine.QueueInputEvent(wheel);
    Frame();
    EXPECT_FLOAT_EQ(ContentTop(), 820);
}

TEST_F(Scrolling, ASidewaysDragInsideTheColumnGoesToTheRowThatScrollsSideways) {
    // A strip in item 0 scrolls sideways over a 1200-wide row.
    GameObject& strip = content.GetChild(0)->CreateChild("Strip");
    Box(strip, {0, 0, 400, 200});
    strip.AddComponent<RectMask>();
    GameObject& row = strip.CreateChild("Row");
    Box(row, {0, 0, 1200, 200});
    ScrollView& sideways = strip.AddComponent<ScrollView>();
    sideways.content = &row;
    sideways.vertical = false;
    sideways.inertia = false;

    Down({300, 600});
    Move({270, 600});  // sideways past the threshold: the strip's drag
    Move({170, 605});
    Up({170, 605});
    EXPECT_FLOAT_EQ(row.rectTransform().worldRect().x, 100 - 100);
    EXPECT_FLOAT_EQ(ContentTop(), 700);

    Down({300, 600});
    Move({300, 630});  // upwards: the column's drag, though it started on the strip
    Move({300, 730});
    Up({300, 730});
    EXPECT_FLOAT_EQ(ContentTop(), 800);
    EXPECT_FLOAT_EQ(row.rectTransform().worldRect().x, 0);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace varunel
