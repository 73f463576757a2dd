/*
 * Tests the scale feedback a button gives while it is held down. The fixture sends pointer events
 * and lets time pass, and the tests read the button's scale after each stage. The button rests at
 * scale 2 rather than 1, so feedback that wrote absolute scales would show up. Releasing,
 * disabling the button and losing the pointer to a scroll view must each bring back the resting
 * scale.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace varunel {
namespace {

using widget_testing::Box;

class ButtonPress : public widget_testing::WidgetTest {
protected:
    ButtonPress() {
        Box(object, {100, 100, 200, 120});
        object.rectTransform().localScale = {2, 2, 1};  // the press scales relative to the resting scale
    }
    float ScaleX() const { return object.rectTransform().localScale.x; }

    GameObject& object = world.CreateObject("Button");
    Button& button = object.AddComponent<Button>();
};

TEST_F(ButtonPress, ShrinksWhilePressedAndGrowsBackOnRelease) {
    Down({150, 150});
    Seconds(0.05);
    EXPECT_LT(ScaleX(), 2.0f);
    // Still under way after 0.05 seconds: the scale lies strictly between the resting 2 and the
    // pressed 2 * 0.95 = 1.9.
    EXPECT_GT(ScaleX(), 1.9f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(ScaleX(), 1.9f);
    // Depth is left alone; scaling all three axes would give 0.95 here.
    EXPECT_FLOAT_EQ(object.rectTransform().localScale.z, 1.0f);

    Up({150, 150});
    Seconds(0.2);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);

    // A release in the middle of the shrink returns to the same resting scale.
    Down({150, 150});
    Frame(3);
    Up({150, 150});
    Seconds(0.3);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(ButtonPress, FeedbackRunsInRealTimeAndIsUndoneWhenTheButtonIsDisabled) {
    Time::SetTimeScale(0);  // a paused game still animates its buttons
    Down({150, 150});
    Seconds(0.25);
    EXPECT_FLOAT_EQ(ScaleX(), 1.9f);
    // The time scale is static state, so it is put back before it can slow whatever runs next.
    Time::SetTimeScale(1);

    button.SetEnabled(false);  // mid-press
    // No frame has run since the button was disabled, so the scale must be restored within that
    // call and not by an animation.
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    EXPECT_FALSE(button.isPressed());
    Seconds(0.25);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(ButtonPress, AScrollDragCancelsTheFeedbackAndTheClick) {
    GameObject& view = world.CreateObject("View");
    Box(view, {0, 0, 1080, 1920});
    GameObject& content = view.CreateChild("Content");
    Box(content, {0, 0, 1080, 4000});
    ScrollView& scroll = view.AddComponent<ScrollView>();
    scroll.content = &content;
    object.SetParent(&content);
    int clicks = 0;
    const Subscription listening69 = button.onClick += [&] { ++clicks; };

    Down({150, 150});
    Seconds(0.2);
    EXPECT_FLOAT_EQ(ScaleX(), 1.9f);
    Move({150, 200});  // past the drag threshold: the view takes the pointer
    Seconds(0.2);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    EXPECT_FALSE(button.isPressed());
    // A release would normally complete the click, but the pointer now belongs to the view.
    Up({150, 200});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace varunel
