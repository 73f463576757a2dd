/*
 * Drives three toggles that share a group, and one with no group, through simulated clicks and
 * direct setters, then checks the on/off states and the notifications. All grouped listeners
 * append to one list, so a test sees the order in which different toggles report. The grouped
 * tests first run a frame, because the group picks its first member in Start, and they clear the
 * list between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace varunel {
namespace {

using widget_testing::Box;

// Three toggles in a row under one group; each change is recorded as "<name>=<state>".
class Toggles : public widget_testing::WidgetTest {
protected:
    Toggles() {
        widget_testing::Place(panel, {0, 0, 1080, 1920});
        for (int i = 0; i < 3; ++i) {
            GameObject& object = panel.CreateChild(std::string(1, static_cast<char>('A' + i)));
            Box(object, {100.0f + 200.0f * static_cast<float>(i), 100, 150, 150});
            Toggle& toggle = object.AddComponent<Toggle>();
            GameObject& check = object.CreateChild("Check");
            toggle.graphic = &Box(check, {10, 10, 40, 40});
            toggle.SetGroup(&group);
            // The name is captured by copy. Listening begins after SetGroup, so nothing that
            // joining might report here is recorded.
            subscriptions.push_back(toggle.onValueChanged += [this, name = object.name()](bool on) {
                changes.push_back(name + (on ? "=on" : "=off"));
            });
            toggles.push_back(&toggle);
        }
    }
    // The middle of a 150-wide box: 100 + 75 = 175 for A, and 575 for C.
    Vector2 Centre(int i) const { return {175.0f + 200.0f * static_cast<float>(i), 175}; }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (const Toggle* t : toggles) out.push_back(t->isOn());
        return out;
    }

    GameObject& panel = world.CreateObject("Panel");
    ToggleGroup& group = panel.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    std::vector<Subscription> subscriptions;  // the listeners above, for the fixture's life
};

TEST_F(Toggles, GroupStartsWithOneOnAndKeepsOnlyOneOn) {
    Frame();  // the group's Start turns the first member on
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(changes, (std::vector<std::string>{"A=on"}));
    EXPECT_TRUE(toggles[0]->graphic->enabled());
    EXPECT_FALSE(toggles[1]->graphic->enabled());

    changes.clear();
    Click(Centre(2));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changes, (std::vector<std::string>{"A=off", "C=on"}));  // the old one hears first
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    EXPECT_TRUE(toggles[2]->graphic->enabled());

    // Clicking the one that is on changes nothing when the group may not be empty.
    changes.clear();
    // A click and a setter both try to turn C off; neither may leave the group empty.
    Click(Centre(2));
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(changes.empty());

    // The list is still empty here, so the same click now yields exactly "C=off".
    group.allowSwitchOff = true;
    Click(Centre(2));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(changes, (std::vector<std::string>{"C=off"}));
}

TEST_F(Toggles, SettingInCodeFollowsTheGroupAndCanStaySilent) {
    Frame();
    changes.clear();
    // The silence covers A as well, which the group turns off without a report.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());

    toggles[2]->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"B=off", "C=on"}));

    // A member leaving the group no longer turns the others off.
    changes.clear();
    // A is off and C is on at this point, so setting A afterwards leaves two toggles on.
    toggles[0]->SetGroup(nullptr);
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
    // Joining while on turns the others off.
    toggles[0]->SetGroup(&group);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(changes, (std::vector<std::string>{"A=on", "C=off"}));

    // Clears even the last toggle although allowSwitchOff was not set.
    group.SetAllTogglesOff(/*notify=*/false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(Toggles, AToggleWithoutAGroupFlipsOnEveryClick) {
    GameObject& object = world.CreateObject("Single");
    Box(object, {100, 1000, 150, 150});
    Toggle& single = object.AddComponent<Toggle>();
    std::vector<bool> seen;
    const Subscription listening102 = single.onValueChanged += [&](bool on) { seen.push_back(on); };
    Click({175, 1075});
    Click({175, 1075});
    // The third click must add nothing to `seen`.
    single.interactable = false;
    Click({175, 1075});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace varunel
