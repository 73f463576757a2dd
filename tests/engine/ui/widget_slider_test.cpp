#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/ui/Slider.h"

namespace varunel {
namespace {

using widget_testing::Box;
using widget_testing::LogLines;
using widget_testing::Place;

struct ClampCase {
    float min, max;
    bool whole;
    float set;
    float expected;
};

TEST(SliderValue, IsClampedToTheRangeAndRoundedForWholeNumbers) {
    const ClampCase cases[] = {
        {0, 1, false, 0.25f, 0.25f},
        {0, 1, false, -3, 0},       // below the minimum
        {0, 1, false, 7, 1},        // above the maximum
        {2, 6, false, 1.5f, 2},
        {0, 6, true, 3.4f, 3},      // whole numbers round to the nearest
        {0, 6, true, 3.5f, 4},
        {0, 6, true, 9.2f, 6},
        {0, 6, true, -0.4f, 0},
        {0.5f, 5.5f, true, 0.2f, 1},  // the nearest whole number inside the range
        {5, 1, false, 0, 1},        // a reversed range still clamps between its ends
    };
    World world;
    GameObject& object = world.CreateObject("Slider");
    Slider& slider = object.AddComponent<Slider>();
    for (const ClampCase& c : cases) {
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set;
    }
}

TEST(SliderValue, FiresOnlyOnChangesAndRefusesNaN) {
    World world;
    Slider& slider = world.CreateObject("Slider").AddComponent<Slider>();
    slider.maxValue = 6;
    slider.wholeNumbers = true;
    std::vector<float> seen;
    const Subscription listening55 = slider.onValueChanged += [&](float v) { seen.push_back(v); };
    slider.SetValue(2.2f);
    slider.SetValue(1.9f);  // rounds to the same 2
    slider.SetValue(5);
    slider.SetValueWithoutNotify(1);
    slider.SetValue(99);
    EXPECT_EQ(seen, (std::vector<float>{2, 5, 6}));

    LogLines log;
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider.value(), 6);
    EXPECT_EQ(log.Count(LogKind::Warning, "not a number"), 1);

    // Narrowing the range later narrows what value() reads.
    slider.maxValue = 4;
    EXPECT_FLOAT_EQ(slider.value(), 4);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);
}

// A 600-wide slider whose fill area is inset by 50 on each side.
class SliderDrag : public widget_testing::WidgetTest {
protected:
    SliderDrag() {
        Box(object, {100, 100, 600, 80});
        GameObject& area = object.CreateChild("FillArea");
        Place(area, {50, 0, 500, 80});
        RectTransform& fill = fillObject.rectTransform();
        fill.anchorMin = {0, 0};
        fill.anchorMax = {0, 1};
        fill.sizeDelta = {0, 0};
        fillObject.SetParent(&area);
        slider.fillRect = &fillObject;
        slider.minValue = 0;
        slider.maxValue = 10;
        subscriptions.push_back(slider.onValueChanged += [this](float v) { seen.push_back(v); });
    }

    GameObject& object = world.CreateObject("Slider");
    GameObject& fillObject = world.CreateObject("Fill");
    Slider& slider = object.AddComponent<Slider>();
    std::vector<float> seen;
    std::vector<Subscription> subscriptions;  // the listeners above, for the fixture's life
};

TEST_F(SliderDrag, PressAndDragSetTheValueAcrossTheFillArea) {
    Down({150 + 125, 140});  // a quarter across the fill area
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    Frame();
    EXPECT_FLOAT_EQ(fillObject.rectTransform().anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(fillObject.rectTransform().worldRect().width, 125);

    Move({150 + 400, 300});  // vertical offset does not matter, and no threshold applies
    EXPECT_FLOAT_EQ(slider.value(), 8);
    Move({900, 140});        // past the end
    EXPECT_FLOAT_EQ(slider.value(), 10);
    Up({900, 140});
    Move({150, 140});        // released: moves no longer count
    EXPECT_FLOAT_EQ(slider.value(), 10);
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 8, 10}));

    slider.interactable = false;
    Down({150, 140});
    EXPECT_FLOAT_EQ(slider.value(), 10);
}

}  // namespace
}  // namespace varunel
