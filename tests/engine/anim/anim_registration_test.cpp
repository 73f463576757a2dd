/*
 * Checks that scene text naming TweenPlayer and Animator components becomes live components that
 * play, that a copy made by Instantiate drives its own objects, and that a bad value stops the
 * load with a message saying where it is. The fixture registers the component types by name, and
 * each test then passes JSON through Load into the fixture engine's world and inspects what was
 * built. Time moves only when a test calls engine.Step, so each expected pose follows from the
 * steps taken so far.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenPlayer.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/tween/Swatch.h"

namespace varunel {
namespace {

using testing::Swatch;

// A panel that slides and fades in, with a banner whose animation shows a star half-way through.
constexpr const char* kScene = R"({"objects": [
  {"name": "Panel", "components": [
     {"type": "Swatch"},
     {"type": "TweenPlayer", "duration": 0.5, "style": "Once", "ignoreTimeScale": true, "tracks": [
        {"property": "AnchoredPosition", "from": [0, -200], "to": [0, 0], "ease": "OutQuad"},
        {"property": "Alpha", "fromValue": 0, "toValue": 1, "start": 0.5}]}],
   "children": [
     {"name": "Banner", "components": [
        {"type": "Animator", "speed": 1, "controller": {
           "defaultState": "tipsPanel",
           "clips": [{"name": "tipsPanel", "length": 2, "tracks": [
               {"path": "Star", "property": "Active", "keys": [{"time": 0, "value": false}, {"time": 1, "value": true}]},
               {"path": "", "property": "Scale", "keys": [{"time": 0, "value": [0.8, 0.8], "ease": "OutBack"},
                                                          {"time": 0.5, "value": [1, 1]}]},
               {"path": "Star", "property": "Color", "keys": [{"time": 0, "value": "#FF000080"}]}]}],
           "states": [{"name": "tipsPanel"}]}}],
      "children": [{"name": "Star", "components": [{"type": "Swatch"}]}]}]}]})";

class AnimRegistration : public ::testing::Test {
protected:
    // Scene text refers to component types by string, so the names must be registered before the
    // first Load. Swatch is registered too, because the Alpha and Color tracks need a colour to
    // write to.
    AnimRegistration() {
        RegisterAnimationComponents();
        ComponentRegistry::Register<Swatch>("Swatch");
    }
    // Registrations are static rather than owned by the engine, so without this they would outlive
    // the test.
    ~AnimRegistration() override {
        for (const char* name : {"TweenPlayer", "Animator", "Swatch"}) ComponentRegistry::Unregister(name);
    }
    SceneLoadResult Load(const std::string& text) { return SceneLoader::BuildSceneText(engine.world(), text, "inline"); }

    // Declared before the engine, so it is built first and destroyed last and is still listening
    // while the engine shuts down.
    testing::LogCapture capture;
    Engine engine;
};

TEST_F(AnimRegistration, SceneFilesBuildTweenPlayersAndAnimatorsThatPlay) {
    const SceneLoadResult result = Load(kScene);
    ASSERT_TRUE(result.ok()) << result.error;
    GameObject& panel = *result.root();
    TweenPlayer& player = *panel.GetComponent<TweenPlayer>();
    EXPECT_EQ(player.duration, 0.5f);
    EXPECT_TRUE(player.ignoreTimeScale);
    ASSERT_EQ(player.tracks.size(), 2u);
    EXPECT_EQ(player.tracks[0].ease, Ease::OutQuad);
    EXPECT_EQ(player.tracks[1].property, TweenProperty::Alpha);
    EXPECT_EQ(player.tracks[1].start, 0.5f);

    player.PlayForward();
    // PlayForward writes the first pose itself; no frame has run yet.
    EXPECT_EQ(panel.rectTransform().anchoredPosition, (Vector2{0, -200}));
    engine.Step(0.25);
    // Half of the 0.5 s has gone. OutQuad gives 1 - 0.5 * 0.5 = 0.75 there, and -200 + 0.75 * 200
    // = -50.
    EXPECT_NEAR(panel.rectTransform().anchoredPosition.y, -50, 1e-3f);
    // The fade still shows its fromValue, because its own start of 0.5 has not been passed.
    EXPECT_EQ(panel.GetComponent<Swatch>()->color.a, 0.0f);

    // The banner's animator entered its default state when the scene was attached.
    Animator& animator = *panel.Find("Banner")->GetComponent<Animator>();
    GameObject& star = *panel.Find("Banner/Star");
    EXPECT_EQ(animator.currentState(), "tipsPanel");
    EXPECT_FLOAT_EQ(animator.GetClipLength("tipsPanel"), 2);
    // The colour is written although the star is switched off. Hex 80 is 128, hence the alpha of
    // 128/255.
    EXPECT_EQ(star.GetComponent<Swatch>()->color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_FALSE(star.activeSelf());
    // With the earlier step this brings the clip to 1.25 s, past the star's switch-on key at 1 s
    // and the last Scale key at 0.5 s.
    for (int i = 0; i < 4; ++i) engine.Step(0.25);
    EXPECT_TRUE(star.activeSelf());
    EXPECT_EQ(animator.gameObject().rectTransform().localScale, (Vector3{1, 1, 1}));
}

TEST_F(AnimRegistration, InstantiatedCopiesCarryTheirTracksAndClips) {
    const SceneLoadResult result = Load(kScene);
    ASSERT_TRUE(result.ok()) << result.error;
    GameObject* copy = Instantiate(*result.root());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<TweenPlayer>()->tracks.size(), 2u);
    Animator& animator = *copy->Find("Banner")->GetComponent<Animator>();
    EXPECT_FLOAT_EQ(animator.GetClipLength("tipsPanel"), 2);
    // Half of the 2 s clip is 1 s, exactly the time of the key that shows the star.
    animator.Play("tipsPanel", 0, 0.5f);
    EXPECT_TRUE(copy->Find("Banner/Star")->activeSelf());
    EXPECT_FALSE(result.root()->Find("Banner/Star")->activeSelf());  // the copy's tracks drive the copy
}

TEST_F(AnimRegistration, BadValuesStopTheLoadWithOneMessageNamingTheField) {
    // Messages give the whole path to the value, with list positions counted from 0. They are
    // matched as substrings, so a row may stop early, as the list of known eases does after two
    // names.
    const struct {
        std::string component;
        std::string message;
    } table[] = {
        {R"({"type": "TweenPlayer", "tracks": [{"ease": "Bouncy"}]})",
         R"(field "tracks[0].ease": unknown name "Bouncy" (known: Linear, InSine)"},
        {R"({"type": "TweenPlayer", "style": 2})", R"(field "style": expected a name, got )"},
        {R"({"type": "Animator", "controller": {"clips": [{"tracks": [{"property": "Position"}]}]}})",
         R"(field "controller.clips[0].tracks[0].property": unknown name "Position")"},
        {R"({"type": "Animator", "controller": {"clips": [{"tracks": [{"keys": [{"value": [1, 2, 3, 4, 5]}]}]}]}})",
         R"(field "controller.clips[0].tracks[0].keys[0].value": expected a number, true or false, a list of 1 to 4)"},
        {R"({"type": "Animator", "controller": {"clips": [{"tracks": [{"keys": [{"value": [1, "x"]}]}]}]}})",
         R"(field "controller.clips[0].tracks[0].keys[0].value[1]": expected a number)"},
        {R"({"type": "Animator", "controller": {"states": [{"nme": "a"}]}})", R"(field "controller.states[0].nme": unknown field)"},
    };
    for (const auto& row : table) {
        const SceneLoadResult result = Load(R"({"objects": [{"name": "Box", "components": [)" + row.component + "]}]}");
        EXPECT_FALSE(result.ok()) << row.component;
        EXPECT_NE(result.error.find(row.message), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("object \"Box\""), std::string::npos) << result.error;
    }
    // A refused scene leaves none of its objects in the world.
    EXPECT_EQ(engine.world().Find("Box"), nullptr);
}

}  // namespace
}  // namespace varunel
