/*
 * Drives whole engine frames by hand through Step, so elapsed time is an exact input and not a
 * measurement. The tests watch what a frame does with it: the clock advances, phase handlers run
 * in a fixed order, input is delivered and dropped, and destroyed objects leave near the end.
 * Others cover which engine counts as current when several exist, and how the headless backend
 * answers calls it cannot fulfil. Expected failures are read back from captured log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/core/Time.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/Recorder.h"

namespace varunel {
namespace {

using testing::CallLog;

TEST(Time, ScaledAndRealTimeFollowTheClockAndTheScale) {
    Engine engine;
    EXPECT_EQ(Engine::Current(), &engine);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_EQ(Time::frameCount(), 1);

    Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);  // the current frame keeps its values
    // Here the new scale applies: 0.3 * 0.5 = 0.15, and the scaled total becomes 0.25 + 0.15 =
    // 0.4.
    engine.Step(0.3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.15f);
    EXPECT_FLOAT_EQ(Time::time(), 0.4f);

    // Scale zero is valid and freezes game time at 0.4, while real time goes on: 0.25 + 0.3 + 0.3
    // = 0.85.
    Time::SetTimeScale(0);
    engine.Step(0.3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.4f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.85f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.85f);

    // A long frame is clamped to 1/3 s of game time but counts fully as real time.
    Time::SetTimeScale(1);
    engine.Step(2.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    EXPECT_EQ(Time::frameCount(), 4);

    testing::LogCapture capture;
    // A negative scale is refused with a warning, and the previous value of 1 stays.
    Time::SetTimeScale(-1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(capture.Count(LogKind::Warning), 1);
}

TEST(Engine, PhasesRunInFrameOrderAndHandlersAreGuarded) {
    testing::LogCapture capture;
    CallLog log;
    Engine engine;
    GameObject& a = engine.world().CreateObject("A");
    auto& rec = a.AddComponent<testing::Recorder>(log);
    // Destruction is deferred: A's OnDisable and OnDestroy show up after "render" and before the
    // end-of-frame handler.
    rec.onUpdate = [&] { Destroy(&a); };
    std::vector<Subscription> subscriptions;
    // Registered in reverse, so the order in the log can only come from the phases and not from
    // registration.
    for (FramePhase p : {FramePhase::EndOfFrame, FramePhase::Render, FramePhase::Layout, FramePhase::Animators,
                         FramePhase::Tweens, FramePhase::Tasks, FramePhase::Update, FramePhase::Input}) {
        subscriptions.push_back(engine.AddPhaseHandler(p, ToString(p), [&log, p] { log.push_back(ToString(p)); }));
    }
    // Shares the tweens phase with a working handler, to show that a throw stops neither that one
    // nor the later phases.
    Subscription broken = engine.AddPhaseHandler(FramePhase::Tweens, "broken", [] { throw std::runtime_error("x"); });
    // Drops the Awake and OnEnable entries that AddComponent produced on the active object.
    log.clear();
    engine.Step(0.1);
    EXPECT_EQ(log, (CallLog{"input", "A.Start", "A.Update", "update", "tasks", "tweens", "animators", "layout",
                            "render", "A.OnDisable", "A.OnDestroy", "end of frame"}));
    EXPECT_TRUE(capture.Has(LogKind::Exception, {"tweens handler 'broken'", "x"}));
    EXPECT_EQ(engine.headless()->presentedFrames(), 1);

    broken.Reset();
    engine.Step(0.1);
    EXPECT_EQ(capture.Count(LogKind::Exception), 1);
}

TEST(Engine, DeliversBackendAndQueuedInputInTheInputPhase) {
    Engine engine;
    HeadlessBackend& backend = *engine.headless();
    std::vector<InputEventType> seen;
    const Subscription listening82 = engine.AddPhaseHandler(FramePhase::Input, "ui", [&] {
        for (const InputEvent& e : engine.inputEvents()) seen.push_back(e.type);
    });
    // Queued before the backend event is pushed, yet delivered after it: a frame takes the
    // backend's events first, then the queued ones.
    engine.QueueInputEvent({.type = InputEventType::PointerUp});
    backend.PushEvent({.type = InputEventType::PointerDown, .position = {10, 20}});
    engine.Step(0.1);
    EXPECT_EQ(seen, (std::vector<InputEventType>{InputEventType::PointerDown, InputEventType::PointerUp}));
    // Events last for one frame. This step delivers none, so `seen` stays at two.
    engine.Step(0.1);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(engine.inputEvents().empty());
    EXPECT_FALSE(engine.quitRequested());
    backend.PushEvent({.type = InputEventType::Quit});
    engine.Step(0.1);
    EXPECT_TRUE(engine.quitRequested());
    engine.Run();  // returns at once
}

TEST(Engine, RefusesNestedFramesAndMakesItsFrameCurrent) {
    testing::LogCapture capture;
    Engine outer;
    Engine inner;
    EXPECT_EQ(Engine::Current(), &inner);
    Engine* seen = nullptr;
    const Subscription listening106 = outer.AddPhaseHandler(FramePhase::Update, "probe", [&] {
        seen = Engine::Current();
        // The nested call logs an error and returns without counting a frame, hence a frameCount
        // of 1 below.
        outer.Step(0.1);
    });
    outer.Step(0.1);
    EXPECT_EQ(seen, &outer);
    EXPECT_EQ(outer.clock().frameCount(), 1);
    EXPECT_TRUE(capture.Has(LogKind::Error, {"inside a frame"}));
    // `outer` was current only for the length of its step; afterwards the newest engine is current
    // again.
    EXPECT_EQ(Engine::Current(), &inner);
}

TEST(Engine, CurrentIsTheNewestAliveWhateverOrderEnginesEnd) {
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    auto third = std::make_unique<Engine>();
    third.reset();
    EXPECT_EQ(Engine::Current(), second.get());
    // Ending an older engine leaves the current one alone.
    first.reset();
    EXPECT_EQ(Engine::Current(), second.get());
    second.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
    // Without an engine the time functions answer zero.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
}

TEST(Backend, UnsupportedFunctionsLogOnceAndCarryOn) {
    testing::LogCapture capture;
    HeadlessBackend backend;
    EXPECT_FALSE(backend.CaptureScreenshot("/tmp/x.png"));
    // A different path on purpose: the warning is given once for the function, not once per
    // argument.
    EXPECT_FALSE(backend.CaptureScreenshot("/tmp/y.png"));
    EXPECT_EQ(capture.Count(LogKind::Warning), 1);
    EXPECT_TRUE(capture.Has(LogKind::Warning, {"headless cannot capture the screen"}));
    backend.SetClipboardText("总分");
    EXPECT_EQ(backend.clipboardText(), "总分");
    EXPECT_TRUE(backend.OpenUrl("https://example.org"));
    EXPECT_EQ(backend.openedUrls(), (std::vector<std::string>{"https://example.org"}));
}

}  // namespace
}  // namespace varunel
