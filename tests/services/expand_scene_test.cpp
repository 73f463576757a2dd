/*
 * Checks the Expand helpers that work on scene objects: clip lengths and poses of an Animator,
 * listing a subtree, and turning or measuring along an object's axes. Each test builds its own
 * Engine and creates its objects in that world. No frame is run, so each helper must take effect
 * within the call itself.
 */
#include "services/ExpandScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace varunel {
namespace {

// The first clip takes its length of 2 seconds from its last key, the second has a set length of
// 1.5 and no curves. State names differ from clip names, so a test can tell which of the two a
// lookup uses. The scale grows evenly from 0 to 1, so it equals the progress through the clip.
AnimatorController TwoClips() {
    AnimationClip show{"祈福Show", false, 0, {{"", AnimProperty::Scale, {{0, KeyValue::Of(Vector2{0, 0})}, {2, KeyValue::Of(Vector2{1, 1})}}}}};
    AnimationClip blessing{"祈福", false, 1.5f, {}};
    return {{show, blessing}, {{"show", "祈福Show", 1, ""}, {"bless", "祈福", 1, ""}}, ""};
}

TEST(ExpandScene, ClipLengthByClipNameAndZeroOtherwise) {
    Engine engine;
    Animator& anim = engine.world().CreateObject("Blessing").AddComponent<Animator>();
    anim.SetController(TwoClips());
    struct Case {
        const Animator* animator;
        std::string clip;
        float length;
    };
    // "show" is a state and not a clip, so it gives 0, as do an unknown name and a null animator.
    const std::vector<Case> cases = {
        {&anim, "祈福Show", 2.0f}, {&anim, "祈福", 1.5f}, {&anim, "show", 0.0f},
        {&anim, "", 0.0f},         {&anim, "unknown", 0.0f}, {nullptr, "祈福", 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Expand::GetClipLength(c.animator, c.clip), c.length) << c.clip;
}

TEST(ExpandScene, SetAnimProgressSamplesThePoseAtOnceAndClampsToTheEnd) {
    Engine engine;
    GameObject& object = engine.world().CreateObject("Blessing");
    Animator& anim = object.AddComponent<Animator>();
    anim.SetController(TwoClips());
    // Half of the two-second clip is the 1 second mark, where the scale is 0.5.
    Expand::SetAnimProgress(&anim, "show", 0.5f);
    EXPECT_FLOAT_EQ(object.rectTransform().localScale.x, 0.5f);
    Expand::SetAnimProgress(&anim, "show", 3.0f);
    EXPECT_FLOAT_EQ(object.rectTransform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(anim.normalisedTime(), 1.0f);
    Expand::SetAnimProgress(nullptr, "show", 0.5f);  // no animator: nothing happens
}

TEST(ExpandScene, GetAllChildListsDepthFirstInSiblingOrderAndKeepsTheList) {
    Engine engine;
    GameObject& root = engine.world().CreateObject("root");
    GameObject& a = root.CreateChild("a");
    a.CreateChild("a1").CreateChild("a1x");
    a.CreateChild("a2");
    // Inactive objects must be listed too.
    root.CreateChild("b").SetActive(false);
    std::vector<std::string> names;
    for (GameObject* object : Expand::GetAllChild(root)) names.push_back(object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"root", "a", "a1", "a1x", "a2", "b"}));
    // The result also stays in goList after the call, with the root itself as the first entry.
    ASSERT_EQ(Expand::goList.size(), 6u);
    EXPECT_EQ(Expand::goList[3].Get()->name(), "a1x");
}

TEST(ExpandScene, SetUpPointsTheObjectsUpAlongTheDirection) {
    Engine engine;
    GameObject& parent = engine.world().CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    struct Case {
        Vector3 up;
        float degrees;
    };
    // Angles are measured from +y and grow counter-clockwise, so +x is -90. Length and z do not
    // matter: {1, 1, 5} gives -45. A direction with no x or y part gives 0, and as the row before
    // leaves -45, this shows the rotation is set and not kept.
    const std::vector<Case> cases = {
        {{0, 1, 0}, 0}, {{1, 0, 0}, -90}, {{-1, 0, 0}, 90}, {{0, -2, 0}, 180}, {{1, 1, 5}, -45}, {{0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        Expand::SetUp(parent.rectTransform(), c.up);
        EXPECT_NEAR(parent.rectTransform().localRotation, c.degrees, 1e-4) << c.up.x << "," << c.up.y;
    }
    // Under a turned parent the child's own angle makes up the difference.
    parent.rectTransform().localRotation = 30;
    // The world angle must be -90 and the parent already adds 30, so the child needs -90 - 30 =
    // -120.
    Expand::SetUp(child.rectTransform(), {1, 0, 0});
    EXPECT_NEAR(child.rectTransform().localRotation, -120, 1e-3);
}

TEST(ExpandScene, RelativePositionUsesTheOriginsAxes) {
    Engine engine;
    GameObject& origin = engine.world().CreateObject("origin");
    origin.rectTransform().SetPosition({100, 200});
    // Without rotation this is plain subtraction: 110 - 100 = 10 and 230 - 200 = 30, while z
    // passes through.
    Vector3 d = Expand::GetRelativePosition(origin.rectTransform(), {110, 230, 4});
    EXPECT_NEAR(d.x, 10, 1e-4);
    EXPECT_NEAR(d.y, 30, 1e-4);
    EXPECT_NEAR(d.z, 4, 1e-4);
    origin.rectTransform().localRotation = 90;  // right now points along +y, up along −x
    // The offset is (10, 30). Along right (0, 1) it measures 30, along up (-1, 0) it measures -10.
    d = Expand::GetRelativePosition(origin.rectTransform(), {110, 230, 0});
    EXPECT_NEAR(d.x, 30, 1e-3);
    EXPECT_NEAR(d.y, -10, 1e-3);
}

}  // namespace
}  // namespace varunel
