/*
 * Drives the tween system through a real engine whose frames are stepped by hand with a fixed time
 * step, so that each expected value can be worked out from the frame count. A test starts tweens
 * through the static functions of Tween, steps some frames, then reads back the animated property,
 * the returned handle or the runner's count of active tweens. Nothing moves between steps, apart
 * from calls such as From and Complete that write at once. The last test builds a World with no
 * engine around it to see a tween refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/tween/Swatch.h"

namespace varunel {
namespace {

using testing::Swatch;

// Runs a hook from its Update, to start tweens in the middle of a frame.
class Starter : public Behaviour {
public:
    // May be empty: Update then does nothing, which lets a hook clear itself after one run.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class Tweens : public ::testing::Test {
protected:
    // Declared before the engine, so it is built first and destroyed last and also hears what the
    // engine logs while starting up and shutting down.
    testing::LogCapture capture;
    Engine engine;
    // Both references point into the engine's world. Once a test has destroyed the box, neither
    // rect nor X() may be used.
    GameObject& box = engine.world().CreateObject("Box");
    RectTransform& rect = box.rectTransform();

    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    float X() const { return rect.anchoredPosition.x; }
};

struct Checkpoint {
    Ease ease;
    double seconds;
    float x;  // anchored x of a 0 → 100 tween over 1 s
};

TEST_F(Tweens, EachEaseGivesItsValueAtTheCheckpoints) {
    // The curves work on the fraction of the duration. InOutQuad at 0.25 is 2 * 0.25² = 0.125, so
    // x is 12.5; OutCubic at 0.25 is 1 - 0.75³ = 0.578125, so x is 57.8125. OutBack passes 100 on
    // its way and comes back, which is why two of its rows lie above the target.
    const Checkpoint table[] = {
        {Ease::Linear, 0.25, 25},       {Ease::Linear, 0.5, 50},        {Ease::Linear, 1, 100},
        {Ease::InQuad, 0.25, 6.25f},    {Ease::InQuad, 0.5, 25},        {Ease::InQuad, 1, 100},
        {Ease::OutQuad, 0.25, 43.75f},  {Ease::OutQuad, 0.5, 75},       {Ease::OutQuad, 1, 100},
        {Ease::InOutQuad, 0.25, 12.5f}, {Ease::InOutQuad, 0.75, 87.5f}, {Ease::InOutQuad, 1, 100},
        {Ease::OutCubic, 0.25, 57.8125f}, {Ease::OutCubic, 0.5, 87.5f}, {Ease::OutCubic, 1, 100},
        {Ease::OutQuint, 0.25, 76.269531f}, {Ease::OutQuint, 0.5, 96.875f}, {Ease::OutQuint, 1, 100},
        {Ease::OutBack, 0.5, 108.76975f}, {Ease::OutBack, 0.7, 108.01995f}, {Ease::OutBack, 1, 100},
    };
    for (const Checkpoint& c : table) {
        // Puts x back to 0 after the previous row. Start and target share y = 7, so the easing has
        // to leave y alone even where OutBack overshoots.
        rect.anchoredPosition = {0, 7};
        Tween::AnchorPos(rect, {100, 7}, 1).SetEase(c.ease);
        // Rounded, not truncated: 0.7 / 0.05 can come out just under 14 in floating point, and a
        // cast alone would then run 13 frames.
        Frames(static_cast<int>(std::lround(c.seconds / 0.05)), 0.05);
        EXPECT_NEAR(X(), c.x, 1e-3f) << ToString(c.ease) << " after " << c.seconds << " s";
        EXPECT_EQ(rect.anchoredPosition.y, 7.0f);
        // Rows that stop before one second leave their tween running, and it would write the same
        // position as the next row's tween.
        Tween::KillTweensOf(rect);
    }
}

TEST_F(Tweens, FinishedTweenSitsExactlyOnItsTargetAndCallsBackOnce) {
    rect.anchoredPosition = {0.1f, 0};
    int calls = 0;
    float atCallback = 0;
    TweenHandle h = Tween::AnchorPos(rect, {0.3f, 0}, 0.3f).SetEase(Ease::Linear).OnComplete([&] {
        ++calls;
        // Reads the position from inside the callback, to show that the final value is written
        // before the callback runs.
        atCallback = X();
    });
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(h.IsActive());
    Frames(1);  // three frames of 0.1 s end a 0.3 s tween despite float sums
    EXPECT_EQ(calls, 1);
    // Compared exactly: the last step must leave the target itself, not a sum such as 0.1 + 0.2
    // that may differ in the last bit.
    EXPECT_EQ(atCallback, 0.3f);
    EXPECT_FALSE(h.IsActive());
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(X(), 0.3f);
    EXPECT_EQ(engine.GetSystem<TweenRunner>().activeCount(), 0u);
}

TEST_F(Tweens, DelayHoldsTheTweenAndTheStartValueIsReadWhenItEnds) {
    Tween::AnchorPos(rect, {100, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(4);  // 0.4 s: still waiting
    EXPECT_EQ(X(), 0.0f);
    rect.anchoredPosition = {60, 0};  // moved by someone else during the delay
    Frames(1);                        // delay over, no running time yet
    EXPECT_EQ(X(), 60.0f);
    Frames(5);  // half of the second
    // Half of the way from 60 to 100 is 80. Had the start been read when the tween was created, it
    // would be half of 0 to 100, which is 50.
    EXPECT_NEAR(X(), 80, 1e-3f);
}

TEST_F(Tweens, TweenStartedDuringAFrameFirstMovesInTheNextFrame) {
    Starter& starter = box.AddComponent<Starter>();
    TweenHandle h;
    starter.onUpdate = [&] {
        h = Tween::AnchorPos(rect, {100, 0}, 1).SetEase(Ease::Linear);
        // Without this the next frame would start a second tween. It comes last because it
        // destroys the running lambda together with its captures.
        starter.onUpdate = nullptr;
    };
    Frames(1);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(X(), 0.0f);
    Frames(1);
    EXPECT_NEAR(X(), 10, 1e-4f);
}

TEST_F(Tweens, TweenChainedFromACompletionCallbackWaitsForTheNextFrame) {
    Tween::AnchorPos(rect, {100, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        Tween::AnchorPos(rect, {0, 0}, 0.2f).SetEase(Ease::Linear);
    });
    Frames(2);
    EXPECT_EQ(X(), 100.0f);  // the second tween was started inside the tween phase: it has not moved
    Frames(1);
    // The second tween starts from the 100 the first one left, and one frame of 0.1 s is half of
    // its 0.2 s.
    EXPECT_NEAR(X(), 50, 1e-4f);
    Frames(1);
    EXPECT_EQ(X(), 0.0f);
}

TEST_F(Tweens, AtTimeScaleZeroGameTimeTweensHoldAndRealTimeTweensMove) {
    GameObject& other = engine.world().CreateObject("Other");
    // Set through a static call and not on this engine, so the test puts it back to 1 before it
    // ends.
    Time::SetTimeScale(0);
    Tween::AnchorPos(rect, {100, 0}, 1).SetEase(Ease::Linear);
    Tween::AnchorPos(other.rectTransform(), {100, 0}, 1).SetEase(Ease::Linear).SetIgnoreTimeScale();
    Frames(5);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_NEAR(other.rectTransform().anchoredPosition.x, 50, 1e-4f);
    Time::SetTimeScale(0.5f);
    Frames(2);
    // Two frames of 0.1 s at scale 0.5 make 0.1 s of game time, so x is 10. The other tween
    // ignores the scale and has run 0.5 + 0.2 s, so it stands at 70.
    EXPECT_NEAR(X(), 10, 1e-4f);
    EXPECT_NEAR(other.rectTransform().anchoredPosition.x, 70, 1e-4f);
    Time::SetTimeScale(1);
}

TEST_F(Tweens, DestroyingTheTargetStopsItsTweensWithoutCallbacks) {
    Swatch& swatch = engine.world().CreateObject("Swatch").AddComponent<Swatch>();
    int calls = 0;
    TweenHandle move = Tween::AnchorPos(rect, {100, 0}, 0.5f).OnComplete([&] { ++calls; });
    TweenHandle tint = Tween::Tint(swatch, Color::Black(), 0.5f).OnComplete([&] { ++calls; });
    Frames(2);
    Destroy(&box);
    // Destroys the component alone, while the line above destroys a whole object. A tween has to
    // notice either kind of loss.
    Destroy(&swatch);
    EXPECT_FALSE(move.IsActive());  // marked for destruction counts as gone
    EXPECT_FALSE(tint.IsActive());
    // Ten more frames run well past the 0.5 s duration, so a surviving tween would have ended and
    // called back by now.
    Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.GetSystem<TweenRunner>().activeCount(), 0u);
    EXPECT_EQ(capture.Count(LogKind::Error) + capture.Count(LogKind::Exception), 0);
}

TEST_F(Tweens, TweenStopsWithoutCallbackEvenWhenItsTargetGoesDuringItsDelay) {
    GameObject& doomed = engine.world().CreateObject("Doomed");
    Swatch& swatch = doomed.AddComponent<Swatch>();
    int calls = 0;
    Tween::Fade(swatch, 0, 0.1f).SetDelay(1).OnComplete([&] { ++calls; });
    Frames(1);
    Destroy(&doomed);  // the component goes with its object
    // Delay and duration end after 1.1 s. These frames bring the total to 2.1 s, so a callback
    // that was still pending would have fired.
    Frames(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(Tweens, KillTweensOfStopsOnlyThatTargetsTweensOrCompletesThem) {
    GameObject& other = engine.world().CreateObject("Other");
    int calls = 0;
    Tween::AnchorPos(rect, {100, 0}, 1).OnComplete([&] { ++calls; });
    Tween::Scale(rect, 2, 1).OnComplete([&] { ++calls; });
    TweenHandle kept = Tween::AnchorPos(other.rectTransform(), {100, 0}, 1);
    Frames(1);
    EXPECT_EQ(Tween::KillTweensOf(rect), 2);
    // Recorded and not written as a number, because the tween runs with the default ease and only
    // standing still matters here.
    const float stoppedAt = X();
    Frames(3);
    EXPECT_EQ(X(), stoppedAt);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(kept.IsActive());

    Tween::AnchorPos(rect, {-50, 0}, 1).OnComplete([&] { ++calls; });
    // Given the object instead of its rectangle, the kill still finds the tween on the rectangle.
    // With complete set, the end value is written and the callback run before the call returns,
    // without a frame.
    EXPECT_EQ(Tween::KillTweensOf(box, /*complete=*/true), 1);
    EXPECT_EQ(X(), -50.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tween::KillTweensOf(box), 0);
}

TEST_F(Tweens, HandleKillStopsWithoutCallbackAndCompleteJumpsToTheEnd) {
    int calls = 0;
    TweenHandle h = Tween::AnchorPos(rect, {100, 0}, 1).OnComplete([&] { ++calls; });
    // Copies of a handle refer to the same tween, so killing through one makes the other inactive.
    TweenHandle copy = h;
    Frames(2);
    copy.Kill();
    EXPECT_FALSE(h.IsActive());
    Frames(2);
    EXPECT_EQ(calls, 0);
    h.Complete();  // nothing left to complete
    EXPECT_EQ(calls, 0);

    TweenHandle g = Tween::Size(rect, {300, 40}, 1).OnComplete([&] { ++calls; });
    g.Complete();  // before it ever moved: the start is read, then the end written
    EXPECT_EQ(rect.sizeDelta, (Vector2{300, 40}));
    EXPECT_EQ(calls, 1);
    TweenHandle empty;
    empty.SetEase(Ease::InQuad).SetDelay(1).Kill();  // an empty handle takes everything and does nothing
    EXPECT_FALSE(empty.IsActive());
}

struct LoopCase {
    int loops;
    LoopMode mode;
    // Counted in passes, not seconds: 1.25 is a quarter into the second pass.
    double normalisedTime;
    float progress;  // linear ease
};

TEST_F(Tweens, EvaluateFollowsPassesAndYoyoRunsOddPassesBackwards) {
    // A whole number belongs to the end of the pass before it, so 2 of 3 restarting passes gives 1
    // and not 0. Yoyo at 1.25 is a quarter into a backward pass, 1 - 0.25 = 0.75. Times outside
    // the run are held at its ends: -1 gives 0, and 5 on two yoyo passes gives 0 because the
    // second pass ends at the start. With -1 loops there is no upper end.
    const LoopCase table[] = {
        {1, LoopMode::Restart, -1, 0},     {1, LoopMode::Restart, 0.25, 0.25f}, {1, LoopMode::Restart, 1, 1},
        {1, LoopMode::Restart, 7, 1},      {3, LoopMode::Restart, 1.25, 0.25f}, {3, LoopMode::Restart, 2, 1},
        {3, LoopMode::Restart, 3, 1},      {2, LoopMode::Yoyo, 0.25, 0.25f},    {2, LoopMode::Yoyo, 1, 1},
        {2, LoopMode::Yoyo, 1.25, 0.75f},  {2, LoopMode::Yoyo, 2, 0},           {2, LoopMode::Yoyo, 5, 0},
        {3, LoopMode::Yoyo, 3, 1},         {-1, LoopMode::Yoyo, 41.5, 0.5f},    {-1, LoopMode::Restart, 40.75, 0.75f},
    };
    for (const LoopCase& c : table) {
        TweenHandle h = Tween::AnchorPos(rect, {1, 0}, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.mode);
        // Evaluate answers for a given time without a frame being stepped, so the tween can be
        // killed straight after.
        EXPECT_FLOAT_EQ(h.Evaluate(c.normalisedTime), c.progress)
            << c.loops << (c.mode == LoopMode::Yoyo ? " yoyo" : " restart") << " at " << c.normalisedTime;
        h.Kill();
    }
    // A backward pass plays the curve backwards in time: OutQuad arriving fast becomes leaving slowly.
    TweenHandle h = Tween::AnchorPos(rect, {1, 0}, 1).SetEase(Ease::OutQuad).SetLoops(2, LoopMode::Yoyo);
    // The time is mirrored before the ease is applied: OutQuad(0.75) = 0.9375. Mirroring the eased
    // value instead would give 1 - OutQuad(0.25) = 0.5625.
    EXPECT_FLOAT_EQ(h.Evaluate(1.25), EaseValue(Ease::OutQuad, 0.75f));
}

TEST_F(Tweens, LoopsCompleteOnceAfterTheLastPassAndYoyoEndsAtTheStart) {
    int calls = 0;
    Tween::AnchorPos(rect, {100, 0}, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopMode::Yoyo).OnComplete([&] { ++calls; });
    Frames(1);
    EXPECT_NEAR(X(), 50, 1e-4f);
    // Brings the total to 0.3 s, one and a half passes of 0.2 s, so the tween stands halfway
    // again.
    Frames(2);
    EXPECT_NEAR(X(), 50, 1e-4f);  // on the way back
    Frames(1);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(calls, 1);

    int forever = 0;
    TweenHandle h = Tween::Rotation(rect, 90, 0.2f).SetLoops(-1).OnComplete([&] { ++forever; });
    // Five seconds are 25 passes of 0.2 s, and a tween with -1 loops neither ends nor calls back.
    Frames(50);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(forever, 0);
}

TEST_F(Tweens, FromJumpsToTheGivenValueAndRunsBackToTheCurrentOne) {
    rect.anchoredPosition = {10, 20};
    Tween::AnchorPos(rect, {10, -1800}, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(rect.anchoredPosition, (Vector2{10, -1800}));  // written at once: no frame shows the end pose
    Frames(5);
    // Halfway between -1800 and the 20 it had before From is -890.
    EXPECT_NEAR(rect.anchoredPosition.y, -890, 1e-3f);
    Frames(5);
    EXPECT_EQ(rect.anchoredPosition, (Vector2{10, 20}));
}

TEST_F(Tweens, EveryPropertyReachesItsTarget) {
    GameObject& parent = engine.world().CreateObject("Parent");
    // Moves the parent off its default place, so that tweening position() has to account for the
    // parent to arrive at the right spot.
    parent.rectTransform().anchoredPosition = {200, 300};
    GameObject& child = parent.CreateChild("Child");
    RectTransform& c = child.rectTransform();
    Swatch& swatch = child.AddComponent<Swatch>();
    Tween::Position(c, {740, 1260}, 0.5f);
    Tween::LocalPosition(rect, {5, 6, 0}, 0.5f);
    Tween::Scale(c, {2, 3, 1}, 0.5f);
    Tween::Size(c, {10, 20}, 0.5f);
    Tween::Rotation(c, 45, 0.5f);
    Tween::Tint(swatch, Color{0, 0.5f, 1, 0.25f}, 0.5f);
    Frames(5);
    EXPECT_NEAR(c.position().x, 740, 1e-3f);
    EXPECT_NEAR(c.position().y, 1260, 1e-3f);
    EXPECT_NEAR(rect.localPosition().x, 5, 1e-4f);
    EXPECT_NEAR(rect.localPosition().y, 6, 1e-4f);
    EXPECT_EQ(c.localScale, (Vector3{2, 3, 1}));
    EXPECT_EQ(c.sizeDelta, (Vector2{10, 20}));
    EXPECT_EQ(c.localRotation, 45.0f);
    EXPECT_EQ(swatch.color, (Color{0, 0.5f, 1, 0.25f}));

    Tween::Fade(swatch, 1, 0.2f).SetEase(Ease::Linear);
    Frames(1);
    // From the 0.25 left by the tint to 1, halfway is 0.625.
    EXPECT_NEAR(swatch.color.a, 0.625f, 1e-5f);
    EXPECT_EQ(swatch.color.g, 0.5f);  // alpha alone changes
}

TEST_F(Tweens, FloatTweensDriveAnyValueAndDieWithTheirOwner) {
    float value = 3;
    // The start comes from the getter, so after half a second the value is 3 + 0.5 * 10 = 8.
    Tween::Float(&box, [&] { return value; }, [&](float v) { value = v; }, 13, 1).SetEase(Ease::Linear);
    std::vector<int> counted;
    // With no owner it simply runs to its end. Its three frames give thirds of 87, and the two
    // frames after that must add nothing to the list.
    Tween::Float(nullptr, 0, 87, 0.3f, [&](float v) { counted.push_back(static_cast<int>(std::lround(v))); }).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(value, 8, 1e-4f);
    EXPECT_EQ(counted, (std::vector<int>{29, 58, 87}));
    Destroy(&box);
    Frames(5);
    // The owner went at the halfway point. Had the tween gone on, the value would have reached 13.
    EXPECT_NEAR(value, 8, 1e-4f);
}

TEST_F(Tweens, ThrowingSetterStopsOnlyThatTweenWithALogLine) {
    int calls = 0;
    // The setter throws the first time it is called. One logged exception after three frames shows
    // that the tween is dropped and not tried again.
    Tween::Float(&box, 0, 1, 1, [](float) { throw std::runtime_error("no such label"); }).OnComplete([&] { ++calls; });
    Tween::AnchorPos(rect, {100, 0}, 0.2f);
    Frames(3);
    EXPECT_TRUE(capture.Has(LogKind::Exception, {"no such label", "tween of 'Box'"}));
    EXPECT_EQ(capture.Count(LogKind::Exception), 1);
    // This tween was started after the throwing one and still arrives, so the exception does not
    // cut short the pass over the other tweens.
    EXPECT_EQ(X(), 100.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(Tweens, ThrowingCompletionCallbackIsLoggedAndTheFrameGoesOn) {
    int later = 0;
    Tween::AnchorPos(rect, {100, 0}, 0.1f).OnComplete([] { throw std::runtime_error("panel missing"); });
    // Both tweens end in the same frame, so this callback has to run although the one before it
    // threw.
    Tween::Scale(rect, 2, 0.1f).OnComplete([&] { ++later; });
    Frames(1);
    EXPECT_TRUE(capture.Has(LogKind::Exception, {"panel missing", "completion callback"}));
    EXPECT_EQ(later, 1);
}

TEST(TweensWithoutEngine, StartIsRefusedWithAnError) {
    testing::LogCapture capture;
    // A world on its own has no engine, and so no runner to hand the tween to. The caller gets an
    // inactive handle and a log line instead of an exception.
    World world;
    GameObject& loose = world.CreateObject("Loose");
    TweenHandle h = Tween::AnchorPos(loose.rectTransform(), {1, 1}, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(capture.Has(LogKind::Error, {"Tween::AnchorPos", "'Loose'", "no engine"}));
    EXPECT_EQ(Tween::KillTweensOf(loose), 0);
}

}  // namespace
}  // namespace varunel
