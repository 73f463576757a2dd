/*
 * Drives a TweenPlayer through a real Engine, frame by frame, and reads the result from the
 * panel's position, scale or colour. The fixture's slide covers 100 units in one second, so a
 * default frame of 0.1 s moves it 10 units and X() shows the play's progress directly. Finish
 * events are logged with the frame number, so the expected strings check the order, the number and
 * the exact frame of the arrivals. A play moves only when frames are stepped, whereas Restart,
 * Play with a start point, SetNormalisedTime and Sample write their pose at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenPlayer.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/tween/Swatch.h"

namespace varunel {
namespace {

using testing::Swatch;
using Events = std::vector<std::string>;

// A show/hide player: slides from (0, 0) to (100, 0) over 1 s and records its arrivals with the frame.
class Players : public ::testing::Test {
protected:
    Players() {
        TweenTrack slide;
        slide.property = TweenProperty::AnchoredPosition;
        slide.from = {0, 0};
        slide.to = {100, 0};
        player.tracks.push_back(slide);
        player.duration = 1;
        // The frame number starts afresh with each test's own engine, so "end @10" means the tenth
        // Step of that test.
        subscriptions.push_back(player.onFinishForward += [this] { events.push_back("end @" + std::to_string(Time::frameCount())); });
        subscriptions.push_back(player.onFinishBackward += [this] { events.push_back("start @" + std::to_string(Time::frameCount())); });
    }

    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    float X() const { return panel.rectTransform().anchoredPosition.x; }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The capture outlives the engine, panel must exist before player is added to it, and
    // the subscriptions go first, while the player and the event list their listeners use are
    // still there.
    testing::LogCapture capture;
    Engine engine;
    GameObject& panel = engine.world().CreateObject("Panel");
    TweenPlayer& player = panel.AddComponent<TweenPlayer>();
    Events events;
    std::vector<Subscription> subscriptions;  // the listeners above, for the fixture's life
};

TEST_F(Players, ForwardThenBackwardArriveOnceAtEachEnd) {
    player.PlayForward();
    EXPECT_TRUE(player.IsPlaying());
    Frames(5);
    EXPECT_NEAR(X(), 50, 1e-3f);
    Frames(5);
    // Midway values are compared with a tolerance because steps of 0.1 accumulate rounding; the
    // end must be hit exactly.
    EXPECT_EQ(X(), 100.0f);
    EXPECT_EQ(events, (Events{"end @10"}));
    EXPECT_FALSE(player.IsPlaying());
    Frames(3);
    EXPECT_EQ(events.size(), 1u);

    player.PlayBackward();
    EXPECT_EQ(player.direction(), TweenDirection::Backward);
    Frames(3);
    EXPECT_NEAR(X(), 70, 1e-3f);
    Frames(7);
    EXPECT_EQ(X(), 0.0f);
    // Frame 23 is 10 forward, 3 idle and 10 back.
    EXPECT_EQ(events, (Events{"end @10", "start @23"}));
    EXPECT_EQ(player.normalisedTime(), 0.0f);
}

TEST_F(Players, TurningRoundMidwayGoesBackFromWhereItStands) {
    player.PlayForward();
    Frames(3);
    player.PlayBackward();
    Frames(2);
    // Three frames out and two back leave 0.3 - 0.2 = 0.1 of the way, so the start is reached on
    // frame 6 and the far end is never reported.
    EXPECT_NEAR(X(), 10, 1e-3f);
    Frames(1);
    EXPECT_EQ(events, (Events{"start @6"}));
}

TEST_F(Players, RestartFromHalfWritesThatPoseAtOnceAndMovesNextFrame) {
    player.Restart(0.5f);
    EXPECT_EQ(X(), 50.0f);
    Frames(4);
    EXPECT_NEAR(X(), 90, 1e-3f);
    Frames(1);
    EXPECT_EQ(events, (Events{"end @5"}));

    // Backward plays measure their start from the end: half-way back is still the middle.
    player.Play(TweenDirection::Backward, 0.25f);
    // A quarter of the way back from the end is 75.
    EXPECT_EQ(X(), 75.0f);
    player.Play(TweenDirection::Backward, 0);
    EXPECT_EQ(X(), 100.0f);
    Frames(10);
    EXPECT_EQ(events, (Events{"end @5", "start @15"}));
}

TEST_F(Players, PlayingForwardAtTheEndArrivesAgainNextFrame) {
    player.SetNormalisedTime(1);
    EXPECT_EQ(X(), 100.0f);
    player.PlayForward();
    Frames(1);
    // Placing the player at the end raised no event; playing from there raises one, but in the
    // next step and not inside PlayForward.
    EXPECT_EQ(events, (Events{"end @1"}));
}

TEST_F(Players, ArrivalCallbackMayStartTheNextPlay) {
    // Added after the fixture's listener, and kept in a local so that it lasts until the test
    // ends.
    const Subscription listening104 = player.onFinishForward += [this] { player.PlayBackward(); };
    player.PlayForward();
    Frames(10);
    EXPECT_EQ(X(), 100.0f);  // the backward play began inside the tween phase: it waits a frame
    Frames(10);
    // Had the backward play also moved in frame 10, it would have arrived at frame 19.
    EXPECT_EQ(events, (Events{"end @10", "start @20"}));
}

TEST_F(Players, PlayStartedInUpdateFirstMovesNextFrame) {
    struct Caller : Behaviour {
        TweenPlayer* target = nullptr;
        void Update() override {
            if (target != nullptr) target->PlayForward();
            // Cleared so that only the first Update starts a play.
            target = nullptr;
        }
    };
    panel.AddComponent<Caller>().target = &player;
    Frames(1);
    // The frame in which the play was started is not counted towards it, so the first 10 units
    // come with the second frame.
    EXPECT_EQ(X(), 0.0f);
    EXPECT_TRUE(player.IsPlaying());
    Frames(1);
    EXPECT_NEAR(X(), 10, 1e-3f);
}

TEST_F(Players, SampleWritesAPoseAndLeavesThePlayAlone) {
    player.PlayForward();
    Frames(2);
    player.Sample(0.9f);
    EXPECT_NEAR(X(), 90, 1e-3f);
    // The sampled pose does not touch the player's own time, which is still 0.2, so the next frame
    // overwrites the 90 with 30.
    EXPECT_NEAR(player.normalisedTime(), 0.2f, 1e-5f);
    EXPECT_TRUE(player.IsPlaying());
    Frames(1);
    EXPECT_NEAR(X(), 30, 1e-3f);
}

TEST_F(Players, TracksMoveInTheirOwnPartOfTheTimelineWithTheirOwnEase) {
    TweenTrack pop;
    pop.property = TweenProperty::Scale;
    pop.from = {0.8f, 0.8f};
    pop.to = {1, 1};
    pop.ease = Ease::OutBack;
    pop.start = 0.5f;
    pop.end = 1;
    const struct {
        float t;
        float progress;
    } table[] = {{0, 0}, {0.25f, 0}, {0.5f, 0}, {0.75f, 1.0876975f}, {1, 1}, {1.5f, 1}};
    // Time is first mapped to the track's own span and then eased: 0.75 is halfway between 0.5 and
    // 1, and OutBack at 0.5 is 1.0876975, which scales to 0.8 + 0.2 × 1.0877 = 1.0175. Outside the
    // span the value holds at 0 or 1.
    for (const auto& row : table) EXPECT_NEAR(pop.Progress(row.t), row.progress, 1e-5f) << row.t;
    EXPECT_NEAR(pop.VectorAt(0.75f).x, 0.8f + 0.2f * 1.0876975f, 1e-5f);

    TweenTrack jump;
    // With no width there is nothing to divide by, so the track acts as a step that is already
    // complete at 0.4 itself.
    jump.start = jump.end = 0.4f;
    EXPECT_EQ(jump.Progress(0.39f), 0.0f);
    EXPECT_EQ(jump.Progress(0.4f), 1.0f);

    panel.rectTransform().localScale = {5, 5, 1};
    player.tracks.push_back(pop);
    player.Restart(0);
    // The scale track begins only at 0.5, yet the restart writes its starting value straight away
    // and replaces the 5; z is left at 1.
    EXPECT_EQ(panel.rectTransform().localScale, (Vector3{0.8f, 0.8f, 1}));
    Frames(10);
    EXPECT_EQ(panel.rectTransform().localScale, (Vector3{1, 1, 1}));
}

TEST_F(Players, LoopAndPingPongKeepGoingWithoutCallbacks) {
    player.style = TweenStyle::Loop;
    player.PlayForward();
    Frames(13);
    // 1.3 s into a one-second loop is 0.3 of the next round.
    EXPECT_NEAR(X(), 30, 1e-3f);
    EXPECT_TRUE(player.IsPlaying());

    player.style = TweenStyle::PingPong;
    player.Play(TweenDirection::Forward, 0);
    Frames(13);
    // 1.3 folds back from the end to 0.7, and the direction flips with it.
    EXPECT_NEAR(X(), 70, 1e-3f);
    EXPECT_EQ(player.direction(), TweenDirection::Backward);
    Frames(2, 0.3);
    EXPECT_NEAR(X(), 10, 1e-3f);
    Frames(1, 0.3);  // this frame passes the start and folds back
    // From 0.1 a step of 0.3 would reach -0.2, which folds to 0.2; the overshoot is kept, not lost
    // at the turn.
    EXPECT_NEAR(X(), 20, 1e-3f);
    EXPECT_EQ(player.direction(), TweenDirection::Forward);
    EXPECT_TRUE(events.empty());
}

TEST_F(Players, RealTimePlayerMovesWhileTheTimeScaleIsZero) {
    Time::SetTimeScale(0);
    player.PlayForward();
    Frames(5);
    EXPECT_EQ(X(), 0.0f);
    // The flag is changed during the play and takes effect without a new Play call.
    player.ignoreTimeScale = true;
    Frames(5);
    EXPECT_NEAR(X(), 50, 1e-3f);
    // The scale is set through a static function, so it is put back before other tests run.
    Time::SetTimeScale(1);
}

TEST_F(Players, InactivePlayerHoldsAndResumesWhenShown) {
    player.PlayForward();
    Frames(2);
    panel.SetActive(false);
    Frames(5);
    EXPECT_NEAR(X(), 20, 1e-3f);
    panel.SetActive(true);
    Frames(8);
    // The five hidden frames advance the frame number but not the play: 2 + 5 + 8 = 15.
    EXPECT_EQ(events, (Events{"end @15"}));
}

TEST_F(Players, ColourAndAlphaTracksDriveTheObjectsColour) {
    Swatch& swatch = panel.AddComponent<Swatch>();
    TweenTrack tint;
    tint.property = TweenProperty::Color;
    tint.fromColor = Color::White();
    tint.toColor = Color{1, 0, 0, 1};
    TweenTrack fade;
    fade.property = TweenProperty::Alpha;
    fade.fromValue = 1;
    fade.toValue = 0;
    fade.start = 0.5f;
    // Replaces the fixture's slide, so only the colour is driven here.
    player.tracks = {tint, fade};
    player.PlayForward();
    Frames(5);
    EXPECT_NEAR(swatch.color.g, 0.5f, 1e-5f);
    EXPECT_EQ(swatch.color.a, 1.0f);
    Frames(5);
    // Both tracks write to one colour. The tint ends with alpha 1, but the fade's 0 must be what
    // remains.
    EXPECT_EQ(swatch.color, (Color{1, 0, 0, 0}));

    // Retargeting a track's colour before a restart (a flash in another colour).
    player.FindTrack(TweenProperty::Color)->toColor = Color{0, 1, 0, 1};
    player.Restart(0);
    Frames(10);
    EXPECT_EQ(swatch.color, (Color{0, 1, 0, 0}));
    EXPECT_EQ(player.FindTrack(TweenProperty::Rotation), nullptr);
}

TEST_F(Players, ColourTrackWithoutAColourWarnsOnceAndTheRestStillMoves) {
    TweenTrack fade;
    fade.property = TweenProperty::Alpha;
    player.tracks.push_back(fade);
    player.PlayForward();
    Frames(10);
    EXPECT_EQ(X(), 100.0f);
    // The panel has no colour component. The missing target is met on frame after frame but
    // reported once, and the slide is not held up.
    EXPECT_EQ(capture.Count(LogKind::Warning), 1);
    EXPECT_TRUE(capture.Has(LogKind::Warning, {"TweenPlayer on 'Panel'", "Alpha"}));
}

TEST_F(Players, ZeroDurationArrivesInTheFirstStep) {
    player.duration = 0;
    player.PlayForward();
    // Even with no duration, PlayForward does not jump by itself; pose and event both wait for the
    // step.
    EXPECT_EQ(X(), 0.0f);
    Frames(1);
    EXPECT_EQ(X(), 100.0f);
    EXPECT_EQ(events, (Events{"end @1"}));
}

TEST_F(Players, StopHoldsWithoutCallbackAndPlayEnablesADisabledPlayer) {
    player.PlayForward();
    Frames(3);
    player.Stop();
    Frames(3);
    EXPECT_NEAR(X(), 30, 1e-3f);
    player.SetEnabled(false);
    player.PlayForward();
    EXPECT_TRUE(player.enabled());
    Frames(7);
    // Three frames played, three stopped, and the remaining seven continue from 0.3, which makes
    // 13.
    EXPECT_EQ(events, (Events{"end @13"}));
}

}  // namespace
}  // namespace varunel
