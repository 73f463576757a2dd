#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/RectMask.h"

namespace varunel {
namespace {

using widget_testing::Box;
using widget_testing::LogLines;

// Two buttons whose rectangles overlap in (150..200, 100..200); clicks are recorded by name.
class Routing : public widget_testing::WidgetTest {
protected:
    Routing() {
        Box(a, {100, 100, 100, 100});
        Box(b, {150, 100, 100, 100});
        subscriptions.push_back(buttonA.onClick += [this] { clicks.push_back("A"); });
        subscriptions.push_back(buttonB.onClick += [this] { clicks.push_back("B"); });
    }

    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");  // drawn after A: on top where they overlap
    Button& buttonA = a.AddComponent<Button>();
    Button& buttonB = b.AddComponent<Button>();
    std::vector<std::string> clicks;
    std::vector<Subscription> subscriptions;  // the listeners above, for the fixture's life
};

TEST_F(Routing, TopmostTargetWinsAndClicksNeedDownAndUpOnTheSameWidget) {
    Click({175, 150});  // the overlap: B is drawn last
    Click({120, 150});  // only A
    Click({240, 150});  // only B
    Click({500, 500});  // nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A", "B"}));

    clicks.clear();
    Down({120, 150});
    Up({240, 150});  // pressed A, released on B
    Down({240, 150});
    Up({500, 500});  // released over nothing
    EXPECT_TRUE(clicks.empty());

    b.SetAsFirstSibling();  // now A is drawn last
    Click({175, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(Routing, HitsPassUpToTheNearestWidgetAndANonInteractableOneSwallowsThem) {
    // A label on top of button A, itself a raycast target, passes its hit to the button above it.
    GameObject& label = a.CreateChild("Label");
    Box(label, {10, 10, 30, 30});
    Click({120, 120});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));

    // B is not interactable: clicking it does nothing, also where it covers A.
    clicks.clear();
    buttonB.interactable = false;
    Click({175, 150});
    Click({240, 150});
    EXPECT_TRUE(clicks.empty());

    // A disabled widget is no widget at all: the hit goes on to the next one up.
    GameObject& inner = a.CreateChild("Inner");
    Box(inner, {10, 60, 20, 20});  // clear of B
    Button& innerButton = inner.AddComponent<Button>();
    const Subscription listening72 = innerButton.onClick += [this] { clicks.push_back("Inner"); };
    Click({115, 165});
    innerButton.SetEnabled(false);
    Click({115, 165});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Inner", "A"}));
}

TEST_F(Routing, FadingGroupsLetPointersThroughOrLockTheWidgetsBelow) {
    // An overlay above both buttons would take every click...
    GameObject& overlay = world.CreateObject("Overlay");
    Box(overlay, {0, 0, 1080, 1920});
    FadingGroup& group = overlay.AddComponent<FadingGroup>();
    Click({175, 150});
    EXPECT_TRUE(clicks.empty());
    // ...until it stops blocking raycasts: the click reaches the topmost button below.
    group.blocksRaycasts = false;
    Click({175, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));

    // A group that is not interactable keeps the hits but locks its widgets.
    clicks.clear();
    FadingGroup& lock = b.AddComponent<FadingGroup>();
    lock.interactable = false;
    Click({175, 150});
    Click({240, 150});
    EXPECT_TRUE(clicks.empty());
    lock.SetEnabled(false);  // a disabled group has no effect
    Click({240, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

TEST_F(Routing, GraphicsClippedByAMaskCannotBeHit) {
    GameObject& window = world.CreateObject("Window");
    Box(window, {0, 0, 400, 400}).raycastTarget = false;
    window.AddComponent<RectMask>();
    GameObject& inside = window.CreateChild("Inside");
    Box(inside, {350, 350, 100, 100});  // half of it lies outside the mask
    Button& button = inside.AddComponent<Button>();
    int count = 0;
    const Subscription listening111 = button.onClick += [&] { ++count; };
    Click({380, 380});
    Click({420, 420});  // drawn nowhere: clipped away
    EXPECT_EQ(count, 1);
}

TEST_F(Routing, ADeactivatedWidgetLosesItsPressAndRightClicksPressNothing) {
    Down({120, 150});
    EXPECT_TRUE(buttonA.isPressed());
    a.SetActive(false);
    EXPECT_FALSE(buttonA.isPressed());
    a.SetActive(true);
    Up({120, 150});
    EXPECT_TRUE(clicks.empty());

    Down({120, 150}, /*pointer=*/1);  // the right mouse button
    Up({120, 150}, 1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Routing, FingersPressIndependently) {
    Down({120, 150}, 10);
    Down({240, 150}, 11);
    Up({240, 150}, 11);
    Up({120, 150}, 10);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));
}

TEST_F(Routing, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogLines log;
    buttonA.onClick.Clear();
    const Subscription listening142 = buttonA.onClick += [] { throw std::runtime_error("boom"); };
    const Subscription listening143 = buttonA.onClick += [this] { clicks.push_back("after"); };
    Click({120, 150});
    Click({120, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"after", "after"}));
    EXPECT_EQ(log.Count(LogKind::Exception, "boom"), 2);
    EXPECT_EQ(log.Count(LogKind::Exception, "Button.onClick on A"), 2);
}

TEST_F(Routing, EscapeReachesTheBackHandler) {
    int backs = 0;
    PressKey(Key::Escape);  // the default handler does nothing
    events.SetBackHandler([&] { ++backs; });
    PressKey(Key::Escape);
    PressKey(Key::Enter);
    EXPECT_EQ(backs, 1);

    LogLines log;
    events.SetBackHandler([] { throw std::runtime_error("back failed"); });
    PressKey(Key::Escape);
    EXPECT_EQ(log.Count(LogKind::Exception, "back failed"), 1);
    Click({120, 150});  // the frame went on
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace varunel
