/*
 * Checks how an Animator turns clips, states and layers into values written on its object and the
 * children below it. The fixture builds a small desk hierarchy and gives its animator the
 * controller from DeskController; tests call Play, advance the engine in fixed steps and read the
 * transforms, active flags and colour back. Most steps are 0.1 s, so the expected numbers can be
 * worked out from the keys. The last two tests need no fixture: one samples tracks directly, the
 * other checks that keys are sorted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/tween/Swatch.h"

namespace varunel {
namespace {

using testing::Swatch;

// The ease shapes the stretch from this key to the next one, so on a last key it has no effect.
Keyframe Key(float time, KeyValue value, Ease ease = Ease::Linear) { return {time, value, ease}; }

// The path is looked up from the animator's own object, and an empty path means that object
// itself.
AnimationTrack Track(std::string path, AnimProperty property, std::vector<Keyframe> keys) {
    return {std::move(path), property, std::move(keys)};
}

// A desk with a lid (which has a colour), a knob on the lid and a glow that the "open" clip switches on.
AnimatorController DeskController() {
    AnimatorController c;
    // A length of 0 leaves the clip as long as its latest key, here 1 s.
    AnimationClip open{"open", false, 0, {}};
    open.tracks.push_back(Track("", AnimProperty::AnchoredPosition, {Key(0, KeyValue::Of(Vector2{0, 0})), Key(1, KeyValue::Of(Vector2{100, 0}))}));
    open.tracks.push_back(Track("Glow", AnimProperty::Active, {Key(0, KeyValue::Of(false)), Key(0.5f, KeyValue::Of(true))}));
    open.tracks.push_back(Track("Lid", AnimProperty::Alpha, {Key(0, KeyValue::Of(1.0f)), Key(1, KeyValue::Of(0.0f))}));
    open.tracks.push_back(Track("Lid/Knob", AnimProperty::Scale,
                                {Key(0, KeyValue::Of(Vector2{1, 1}), Ease::InQuad), Key(1, KeyValue::Of(Vector2{2, 2}))}));
    // Loops every 0.5 s through 180 degrees, which makes 36 degrees for each 0.1 s frame.
    AnimationClip spin{"spin", true, 0.5f, {}};
    spin.tracks.push_back(Track("", AnimProperty::Rotation, {Key(0, KeyValue::Of(0.0f)), Key(0.5f, KeyValue::Of(180.0f))}));
    // Lasts 2 s though its keys end at 1 s, so the second half holds the last colour.
    AnimationClip flash{"flash", false, 2, {}};
    flash.tracks.push_back(Track("Lid", AnimProperty::Color, {Key(0, KeyValue::Of(Color{1, 0, 0, 1})), Key(1, KeyValue::Of(Color{0, 0, 1, 1}))}));
    c.clips = {open, spin, flash};
    // The second entry is the clip and the last one the state to go on to. The flash state leaves
    // its clip empty and so plays the clip that has the state's own name.
    c.states = {{"Open", "open", 1, ""}, {"Idle", "spin", 1, ""}, {"OpenThenIdle", "open", 1, "Idle"}, {"flash", "", 1, ""}};
    return c;
}

class Animators : public ::testing::Test {
protected:
    Animators() {
        // The glow starts hidden, so a test that finds it shown knows that a track did it.
        glow.SetActive(false);
        animator.SetController(DeskController());
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    float X() const { return desk.rectTransform().anchoredPosition.x; }
    float Spin() const { return desk.rectTransform().localRotation; }

    // Order matters: the objects below are references into the engine's world, so the engine has
    // to be built before them, and the capture before the engine.
    testing::LogCapture capture;
    Engine engine;
    GameObject& desk = engine.world().CreateObject("Desk");
    GameObject& lid = desk.CreateChild("Lid");
    GameObject& knob = lid.CreateChild("Knob");
    GameObject& glow = desk.CreateChild("Glow");
    Swatch& lidColour = lid.AddComponent<Swatch>();
    Animator& animator = desk.AddComponent<Animator>();
};

TEST_F(Animators, ClipLengthIsReadByClipNameAndIsZeroForAnythingElse) {
    EXPECT_FLOAT_EQ(animator.GetClipLength("open"), 1);    // from its latest key
    EXPECT_FLOAT_EQ(animator.GetClipLength("spin"), 0.5f);
    EXPECT_FLOAT_EQ(animator.GetClipLength("flash"), 2);   // an explicit length beats the keys
    EXPECT_EQ(animator.GetClipLength("Open"), 0.0f);       // a state name is not a clip name
    EXPECT_EQ(animator.GetClipLength(""), 0.0f);
    EXPECT_EQ(animator.GetClipLength("missing"), 0.0f);
    EXPECT_TRUE(animator.HasState("Open"));
    EXPECT_FALSE(animator.HasState("open"));
}

TEST_F(Animators, PlayAtANormalisedTimeWritesThatPoseAtOnce) {
    // Half of the 1 s clip is 0.5 s. X is half of 100, the glow's second key has just been
    // reached, and InQuad gives 0.5 * 0.5 = 0.25, so the knob's scale is 1.25.
    animator.Play("Open", 0, 0.5f);
    EXPECT_FLOAT_EQ(X(), 50);
    EXPECT_TRUE(glow.activeSelf());
    EXPECT_FLOAT_EQ(lidColour.color.a, 0.5f);
    EXPECT_FLOAT_EQ(knob.rectTransform().localScale.x, 1.25f);  // InQuad from its first key
    EXPECT_EQ(animator.currentState(), "Open");
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.5f);
    EXPECT_TRUE(animator.IsPlaying());
    // One frame goes on from the given time rather than from the start: 0.6 s, so X is 60.
    Frames(1);
    EXPECT_NEAR(X(), 60, 1e-3f);

    animator.Play("Open", 0, 0.25f);  // scrubbing back
    EXPECT_FLOAT_EQ(X(), 25);
    EXPECT_FALSE(glow.activeSelf());
    animator.Play("Open", 0, 7);  // past the end of a held clip: its last pose
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 1);
}

TEST_F(Animators, ActiveKeysSwitchAChildOnAndOff) {
    // Shown by hand first, so that finding it hidden proves the key at time 0 was applied by Play.
    glow.SetActive(true);
    animator.Play("Open");
    EXPECT_FALSE(glow.activeSelf());
    // 0.4 s is short of the key at 0.5 s and the fifth frame reaches it. Active values switch at
    // their key and do not blend.
    Frames(4);
    EXPECT_FALSE(glow.activeSelf());
    Frames(1);
    EXPECT_TRUE(glow.activeSelf());
    animator.Play("Open");
    EXPECT_FALSE(glow.activeSelf());
}

TEST_F(Animators, HeldClipStopsAtItsLastPoseAndALoopingClipWraps) {
    animator.Play("Open");
    Frames(15);
    EXPECT_EQ(X(), 100.0f);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 1);
    EXPECT_EQ(animator.currentState(), "Open");
    // A value the clip never writes, so any further write by the animator would show.
    desk.rectTransform().anchoredPosition = {7, 7};  // once ended the animator leaves the object alone
    Frames(2);
    EXPECT_EQ(X(), 7.0f);

    animator.Play("Idle");
    // 0.6 s into a 0.5 s loop is 0.1 s into the second lap, or 36 degrees. The normalised time
    // keeps counting laps instead of wrapping: 0.6 / 0.5 = 1.2.
    Frames(6);
    EXPECT_NEAR(Spin(), 36, 1e-3f);
    EXPECT_NEAR(animator.normalisedTime(), 1.2f, 1e-5f);
    EXPECT_TRUE(animator.IsPlaying());
}

TEST_F(Animators, StateWithANextStateGoesOnWhenItsClipEnds) {
    animator.Play("OpenThenIdle");
    Frames(9);
    EXPECT_EQ(animator.currentState(), "OpenThenIdle");
    Frames(1);  // the clip ends in this frame: the next state begins at once
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(X(), 100.0f);  // the first state's end pose was written before moving on
    EXPECT_NEAR(Spin(), 0, 1e-3f);
    // 0.3 s of the 0.5 s turn is 0.6 * 180 = 108 degrees.
    Frames(1, 0.3);
    EXPECT_NEAR(Spin(), 108, 1e-3f);

    // Time left over past the end carries into the next state.
    animator.Play("OpenThenIdle", 0, 0.9f);
    // From 0.9 s this step reaches 1.15 s, which is 0.15 s past the end, and 0.15 / 0.5 * 180 = 54
    // degrees.
    Frames(1, 0.25);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_NEAR(Spin(), 54, 1e-3f);
}

TEST_F(Animators, PlayFromUpdateFirstMovesInTheNextFrame) {
    struct Caller : Behaviour {
        Animator* target = nullptr;
        void Update() override {
            if (target != nullptr) target->Play("Open");
            // Cleared so that Play is called once; otherwise each frame would restart the clip and
            // X would stay at 0.
            target = nullptr;
        }
    };
    desk.AddComponent<Caller>().target = &animator;
    Frames(1);
    // Animators run after Update in the same frame, yet the clip still shows its first pose: the
    // frame that starts it does not also advance it.
    EXPECT_EQ(X(), 0.0f);
    Frames(1);
    EXPECT_NEAR(X(), 10, 1e-3f);
}

TEST_F(Animators, ClipTimeIsGameTimeUnlessTheAnimatorIgnoresTheTimeScale) {
    Time::SetTimeScale(0);
    animator.Play("Open");
    Frames(3);
    EXPECT_EQ(X(), 0.0f);
    // Changed in mid-play. The frames spent at scale 0 are not made up for, so three frames give
    // 0.3 s and X is 30.
    animator.ignoreTimeScale = true;
    Frames(3);
    EXPECT_NEAR(X(), 30, 1e-3f);
    // The time scale is static, so it is also put back for the tests that follow. At speed 2 one
    // 0.1 s frame moves the clip by 0.2 s, from 30 to 50.
    Time::SetTimeScale(1);
    animator.speed = 2;
    Frames(1);
    EXPECT_NEAR(X(), 50, 1e-3f);
}

TEST_F(Animators, LaterLayersWinWhereLayersDriveTheSameProperty) {
    AnimatorController c = DeskController();
    AnimationClip slide{"slide", false, 0, {}};
    slide.tracks.push_back(Track("", AnimProperty::AnchoredPosition, {Key(0, KeyValue::Of(Vector2{-100, 5})), Key(1, KeyValue::Of(Vector2{-200, 5}))}));
    c.clips.push_back(slide);
    c.states.push_back({"Slide", "slide", 1, ""});
    // The additions were made to a local controller, so it has to be set again before the new
    // state can be played.
    animator.SetController(c);
    animator.Play("Open", 0);
    animator.Play("Slide", 1);
    EXPECT_EQ(X(), -100.0f);
    EXPECT_FALSE(glow.activeSelf());  // layer 0 still writes what layer 1 leaves alone
    // At 0.5 s layer 0 alone would give X = 50. Layer 1 writes after it and leaves -150, while the
    // glow's key still comes from layer 0.
    Frames(5);
    EXPECT_NEAR(X(), -150, 1e-3f);
    EXPECT_TRUE(glow.activeSelf());
    EXPECT_EQ(animator.currentState(1), "Slide");
    // A layer on which nothing was played reports an empty state name.
    EXPECT_EQ(animator.currentState(2), "");
}

TEST_F(Animators, DefaultStateBeginsOnEnableUnlessAStateWasPlayedWhileHidden) {
    AnimatorController c = DeskController();
    c.defaultState = "Idle";
    // Hidden before the controller is set, so that showing the desk is what starts the default
    // state.
    desk.SetActive(false);
    animator.SetController(c);
    desk.SetActive(true);
    EXPECT_EQ(animator.currentState(), "Idle");
    Frames(1);
    EXPECT_NEAR(Spin(), 36, 1e-3f);

    desk.SetActive(false);
    // Play writes its pose even while the desk is hidden. Showing it must then neither fall back
    // to Idle nor restart the clip, so the next frame goes from 50 to 60.
    animator.Play("Open", 0, 0.5f);  // chosen while hidden: kept for the showing
    EXPECT_EQ(X(), 50.0f);
    desk.SetActive(true);
    EXPECT_EQ(animator.currentState(), "Open");
    Frames(1);
    EXPECT_NEAR(X(), 60, 1e-3f);
}

TEST_F(Animators, AnimatorsWriteAfterTweensInTheFrame) {
    animator.Play("Open");
    Tween::AnchorPos(desk.rectTransform(), {-500, 0}, 1).SetEase(Ease::Linear);
    std::vector<float> seen;
    // The Layout phase comes after tweens and animators, so the probe sees the value that is left
    // when both have written. In the other order it would read -50 and -100.
    const Subscription listening217 = engine.AddPhaseHandler(FramePhase::Layout, "probe", [&] { seen.push_back(X()); });
    Frames(2);
    EXPECT_NEAR(seen.at(0), 10, 1e-3f);  // the tween wrote -50 in phase 4, the animator 10 in phase 5
    EXPECT_NEAR(seen.at(1), 20, 1e-3f);
}

TEST_F(Animators, HiddenAnimatorDoesNotAdvance) {
    animator.Play("Open");
    Frames(2);
    desk.SetActive(false);
    // These five frames must not count: X is still 20 afterwards and the next frame makes it 30.
    Frames(5);
    desk.SetActive(true);
    EXPECT_NEAR(X(), 20, 1e-3f);
    Frames(1);
    EXPECT_NEAR(X(), 30, 1e-3f);
}

TEST_F(Animators, BadNamesAndPathsAreReportedAndChangeNothing) {
    animator.Play("Open", 0, 0.5f);
    animator.Play("Nope");
    // kMaxLayers is one past the last valid layer index.
    animator.Play("Open", Animator::kMaxLayers);
    EXPECT_EQ(animator.currentState(), "Open");
    EXPECT_TRUE(capture.Has(LogKind::Warning, {"Animator on 'Desk'", "no state named \"Nope\""}));
    EXPECT_TRUE(capture.Has(LogKind::Warning, {"layer 8 is out of range"}));

    AnimatorController c = DeskController();
    // Track 1 of the first clip is the one that drives the glow, so only that track loses its
    // target.
    c.clips[0].tracks[1].path = "Gone/Away";
    c.states.push_back({"Broken", "noSuchClip", 1, ""});
    animator.SetController(c);
    animator.Play("Open", 0, 0.5f);
    EXPECT_TRUE(capture.Has(LogKind::Warning, {"clip \"open\" animates \"Gone/Away\", which is not below it"}));
    EXPECT_EQ(X(), 50.0f);  // the other tracks still play
    // A state may name a clip that does not exist. Playing it warns, and there is then nothing to
    // keep it playing.
    animator.Play("Broken");
    EXPECT_TRUE(capture.Has(LogKind::Warning, {"state \"Broken\" plays clip \"noSuchClip\""}));
    Frames(1);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(capture.Count(LogKind::Error) + capture.Count(LogKind::Exception), 0);
}

TEST_F(Animators, ColourTracksDriveTheTargetsColourAndDestroyedTargetsAreSkipped) {
    // The colour is halfway between the red key at 0 s and the blue one at 1 s.
    animator.Play("flash", 0, 0.25f);  // 0.5 s into a 2 s clip whose keys end at 1 s
    EXPECT_EQ(lidColour.color, (Color{0.5f, 0, 0.5f, 1}));
    Frames(10);
    EXPECT_EQ(lidColour.color, (Color{0, 0, 1, 1}));
    EXPECT_TRUE(animator.IsPlaying());  // the clip's length is 2 s
    // Takes the lid's colour component with it, so lidColour must not be read after this. The clip
    // still runs on from 1.5 s to its end at 2 s.
    Destroy(&lid);
    Frames(15);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(capture.Count(LogKind::Error) + capture.Count(LogKind::Exception), 0);
}

// The expected value is written as its four numbers. A two-number key fills the first two and
// leaves 0 and 1 in the others.
struct SampleCase {
    float time;
    KeyValue expected;
};

TEST(AnimationTrack, SampleHoldsTheEndsBlendsAlongEachKeysEaseAndStepsActiveKeys) {
    AnimationTrack move{"", AnimProperty::AnchoredPosition,
                        {Key(0.5f, KeyValue::Of(Vector2{0, 10}), Ease::OutQuad), Key(1.5f, KeyValue::Of(Vector2{100, 20})),
                         Key(2.5f, KeyValue::Of(Vector2{0, 0}))}};
    // Time 1 is halfway between the first two keys, where OutQuad gives 0.75: X is 75 and Y is 10
    // + 0.75 * 10 = 17.5. Time 2 is halfway along a linear stretch, giving 50 and 10. Times
    // outside the keys hold the nearest end.
    const SampleCase table[] = {
        {0, {0, 10, 0, 1}},    {0.5f, {0, 10, 0, 1}}, {1, {75, 17.5f, 0, 1}}, {1.5f, {100, 20, 0, 1}},
        {2, {50, 10, 0, 1}},   {2.5f, {0, 0, 0, 1}},  {9, {0, 0, 0, 1}},
    };
    for (const SampleCase& c : table) EXPECT_EQ(move.Sample(c.time), c.expected) << c.time;

    AnimationTrack active{"A", AnimProperty::Active, {Key(0, KeyValue::Of(true)), Key(1, KeyValue::Of(false)), Key(1, KeyValue::Of(true))}};
    EXPECT_TRUE(active.Sample(0.99f).on());
    EXPECT_TRUE(active.Sample(1).on());  // of two keys at one time, the later one counts from then on
    EXPECT_EQ(active.Sample(0.5f), KeyValue::Of(true));
    // A track without keys yields a default value instead of reading past its empty list.
    EXPECT_EQ((AnimationTrack{}).Sample(1), KeyValue{});
}

TEST(AnimatorController, SetControllerPutsKeysInTimeOrder) {
    Engine engine;
    Animator& animator = engine.world().CreateObject("A").AddComponent<Animator>();
    AnimatorController c;
    // The keys are given latest first on purpose. Once sorted, half of the 1 s clip lies halfway
    // from 0 to 90 degrees.
    c.clips.push_back({"c", false, 0, {Track("", AnimProperty::Rotation, {Key(1, KeyValue::Of(90.0f)), Key(0, KeyValue::Of(0.0f))})}});
    c.states.push_back({"s", "c", 1, ""});
    animator.SetController(c);
    EXPECT_EQ(animator.controller().clips[0].tracks[0].keys[0].time, 0.0f);
    animator.Play("s", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator.gameObject().rectTransform().localRotation, 45);
}

}  // namespace
}  // namespace varunel
