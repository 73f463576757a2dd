/*
 * Drives coroutine tasks through an engine stepped by hand and checks in which frame each one
 * resumes, ends or is dropped. A started task runs at once up to its first wait; later steps come
 * from engine.Step, so a test sets the clock by counting its Frames calls. The coroutines append
 * strings carrying Time::frameCount() to a shared vector, and comparing that vector checks order
 * and timing together. Where the release of a coroutine frame matters, a local guard object
 * reports it from its destructor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

using Steps = std::vector<std::string>;

// A behaviour that runs tasks the test hands it.
class Runner : public Behaviour {};

// Steps through a few waits, writing what it reached and when (in frames).
Task<> Sequence(Steps& steps, std::function<detail::Wait()> wait, int count) {
    // wait is a factory, so each pass issues a new wait that counts from the current frame. A
    // count of 2 gives "step 0", "step 1" and then "end", written in the step that finishes the
    // last wait.
    for (int i = 0; i < count; ++i) {
        steps.push_back("step " + std::to_string(i) + " @" + std::to_string(Time::frameCount()));
        co_await wait();
    }
    steps.push_back("end @" + std::to_string(Time::frameCount()));
}

// Declaration order matters in this fixture: members are destroyed in reverse, so steps and
// capture outlive the engine, and coroutine frames released during its teardown can still write to
// steps. runner is obtained from the engine's world and must be initialised after it.
class Tasks : public ::testing::Test {
protected:
    Steps steps;
    testing::LogCapture capture;
    Engine engine;
    Runner& runner = engine.world().CreateObject("Runner").AddComponent<Runner>();
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

TEST_F(Tasks, FirstStepRunsInsideStartAndNextFrameResumesInTheTaskPhase) {
    const Subscription listening43 = engine.AddPhaseHandler(FramePhase::Update, "mark", [&] { steps.push_back("update"); });
    const Subscription listening44 = engine.AddPhaseHandler(FramePhase::Tweens, "mark", [&] { steps.push_back("tweens"); });
    // Step 0 is already recorded when StartTask returns, before a frame has run. After that the
    // task resumes between the Update and Tweens handlers.
    TaskHandle h = runner.StartTask(Sequence(steps, [] { return NextFrame(); }, 2));
    EXPECT_EQ(steps, (Steps{"step 0 @0"}));
    EXPECT_TRUE(h.IsRunning());
    Frames(2);
    EXPECT_EQ(steps, (Steps{"step 0 @0", "update", "step 1 @1", "tweens", "update", "end @2", "tweens"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(engine.GetSystem<TaskScheduler>().runningCount(), 0u);
}

TEST_F(Tasks, GameTimeWaitsFreezeUnderTimeScaleZeroAndRealTimeWaitsDoNot) {
    Time::SetTimeScale(0);
    std::vector<std::string> ends;
    // Parameters are taken by value because they are kept in the coroutine frame, while captures
    // stay in the lambda object. The lambda is therefore a named local that lives as long as its
    // tasks may resume; a temporary would leave them reading a dead closure.
    auto waitFor = [&](std::string label, detail::Wait wait) -> Task<> {
        co_await std::move(wait);
        ends.push_back(label + " @" + std::to_string(Time::frameCount()));
    };
    engine.RunTask(waitFor("game", WaitSeconds(0.25)));
    engine.RunTask(waitFor("real", WaitRealSeconds(0.25)));
    Frames(10);  // 1 s of real time, no game time
    // Real time goes 0.1, 0.2, 0.3, so 0.25 s is first reached in frame 3. Once the scale is 1
    // again, game time takes the same three steps in frames 11, 12 and 13.
    EXPECT_EQ(ends, (std::vector<std::string>{"real @3"}));
    Time::SetTimeScale(1);
    Frames(2);  // game time starts moving in frame 11
    EXPECT_EQ(ends, (std::vector<std::string>{"real @3"}));
    Frames(1);
    EXPECT_EQ(ends, (std::vector<std::string>{"real @3", "game @13"}));
}

TEST_F(Tasks, TimeWaitsCountFromTheIssuingFrameAndNeverEndInIt) {
    std::vector<std::string> ends;
    auto waitFor = [&](std::string label, double seconds) -> Task<> {
        co_await WaitSeconds(seconds);
        ends.push_back(label + " @" + std::to_string(Time::frameCount()));
    };
    Frames(1);
    engine.RunTask(waitFor("zero", 0));         // issued in frame 1 at t = 0.1
    engine.RunTask(waitFor("one", 1.0));        // t + 1 = 1.1: frame 11
    engine.RunTask(waitFor("negative", -3));    // like 0
    Frames(1);
    EXPECT_EQ(ends, (std::vector<std::string>{"zero @2", "negative @2"}));
    Frames(8);
    EXPECT_EQ(ends.size(), 2u);
    Frames(1);
    EXPECT_EQ(ends.back(), "one @11");

    // Sixty steps of 1/60 s end a wait of one second, rounding notwithstanding.
    engine.RunTask(waitFor("sixty", 1.0));
    // Issued in frame 11, the wait has seen 59/60 s, about 0.983, by frame 70; the sixtieth step
    // is frame 71.
    Frames(59, 1.0 / 60);
    EXPECT_EQ(ends.back(), "one @11");
    Frames(1, 1.0 / 60);
    EXPECT_EQ(ends.back(), "sixty @71");
}

TEST_F(Tasks, StartedDuringUpdateFirstWaitEndsNoEarlierThanNextFrame) {
    // Update comes before the task phase, so a zero wait issued here could be found due in the
    // same frame; the expected "end @2" rules that out. The frame check makes the handler start
    // just one task.
    const Subscription listening100 = engine.AddPhaseHandler(FramePhase::Update, "start", [&] {
        if (Time::frameCount() == 1) runner.RunTask(Sequence(steps, [] { return WaitSeconds(0); }, 1));
    });
    Frames(1);
    EXPECT_EQ(steps, (Steps{"step 0 @1"}));
    Frames(1);
    EXPECT_EQ(steps, (Steps{"step 0 @1", "end @2"}));
}

TEST_F(Tasks, WaitUntilChecksFromTheNextFrameAndWaitWhileNegates) {
    bool open = true;
    int checks = 0;
    auto gate = [&]() -> Task<> {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        steps.push_back("through @" + std::to_string(Time::frameCount()));
        // open stays true through frames 2 to 4 and is cleared before frame 5, where this wait
        // ends.
        co_await WaitWhile([&] { return open; });
        steps.push_back("closed @" + std::to_string(Time::frameCount()));
    };
    engine.RunTask(gate());
    EXPECT_EQ(checks, 0);  // already true, yet it still waits for a later frame
    Frames(1);
    EXPECT_EQ(steps, (Steps{"through @1"}));
    Frames(3);
    open = false;
    Frames(1);
    EXPECT_EQ(steps, (Steps{"through @1", "closed @5"}));
}

TEST_F(Tasks, DeactivatingTheOwnerStopsItsTasksForGoodButDisablingDoesNot) {
    GameObject& object = runner.gameObject();
    TaskHandle h = runner.StartTask(Sequence(steps, [] { return NextFrame(); }, 100));
    TaskHandle app = engine.StartTask(Sequence(steps, [] { return NextFrame(); }, 100));
    runner.SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(h.IsRunning());
    object.SetActive(false);
    EXPECT_FALSE(h.IsRunning());  // at once, before any frame
    object.SetActive(true);
    Frames(3);
    EXPECT_FALSE(h.IsRunning());
    // Both tasks run Sequence, so two entries of "step 1 @1" prove that the disabled runner's task
    // still got its step.
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](const std::string& s) { return s == "step 1 @1"; }), 2);
    EXPECT_EQ(steps.back(), "step 4 @4");  // only the app task went on
    EXPECT_TRUE(app.IsRunning());
}

TEST_F(Tasks, StepInProgressCompletesWhenItDeactivatesItsOwner) {
    auto selfDeactivating = [&]() -> Task<> {
        co_await NextFrame();
        // A coroutine must not be destroyed while it is executing, so after deactivation in
        // mid-step the code runs on to the next co_await, from which it is not resumed.
        runner.gameObject().SetActive(false);
        steps.push_back("after deactivation");
        co_await NextFrame();
        steps.push_back("never");
    };
    TaskHandle h = runner.StartTask(selfDeactivating());
    Frames(3);
    EXPECT_EQ(steps, (Steps{"after deactivation"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Tasks, DestroyingTheOwnerStopsItsTasks) {
    TaskHandle h = runner.StartTask(Sequence(steps, [] { return NextFrame(); }, 100));
    Destroy(&runner.gameObject());
    EXPECT_FALSE(h.IsRunning());  // marked for destruction: no more steps, even in this frame
    Frames(2);
    EXPECT_EQ(steps, (Steps{"step 0 @0"}));
    EXPECT_EQ(engine.GetSystem<TaskScheduler>().runningCount(), 0u);
}

TEST_F(Tasks, StartingOnAnInactiveOwnerIsRefused) {
    runner.gameObject().SetActive(false);
    // The refusal comes before the first step, so steps stays empty, and the error names both the
    // task's function and the owner.
    TaskHandle h = runner.StartTask(Sequence(steps, [] { return NextFrame(); }, 1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(capture.Has(LogKind::Error, {"Sequence", "cannot start", "'Runner'"}));
}

TEST_F(Tasks, StopViaHandleEndsTheTaskAndReleasesItsFrame) {
    struct Guard {
        Steps* steps;
        ~Guard() { steps->push_back("frame released"); }
    };
    auto guarded = [&]() -> Task<> {
        // g lives in the coroutine frame, so its destructor runs when that frame is destroyed. No
        // Frames call follows the first Stop, which shows that the release happens inside it.
        Guard g{&steps};
        co_await WaitSeconds(100);
        steps.push_back("never");
    };
    TaskHandle h = engine.StartTask(guarded());
    // TEST_F makes a class from the suite and test names plus _Test, with the body in TestBody.
    // That is the function enclosing the lambda, reported without its namespaces.
    EXPECT_EQ(h.name(), "Tasks_StopViaHandleEndsTheTaskAndReleasesItsFrame_Test::TestBody");  // a lambda: its function
    Frames(1);
    h.Stop();
    EXPECT_EQ(steps, (Steps{"frame released"}));
    EXPECT_FALSE(h.IsRunning());
    h.Stop();  // twice is harmless
    TaskHandle empty;
    empty.Stop();
    EXPECT_FALSE(empty.IsRunning());
}

TEST_F(Tasks, TaskStoppingItselfFinishesTheCurrentStep) {
    TaskHandle self;
    auto stopper = [&]() -> Task<> {
        // This first wait is needed: StartTask runs the first step before it returns, so self is
        // still an empty handle then and Stop would miss the task.
        co_await NextFrame();
        self.Stop();
        steps.push_back("rest of step");
        co_await NextFrame();
        steps.push_back("never");
    };
    self = engine.StartTask(stopper());
    Frames(3);
    EXPECT_EQ(steps, (Steps{"rest of step"}));
}

TEST_F(Tasks, ExceptionEndsOnlyThatTaskAndIsLoggedWithItsName) {
    auto failing = [&]() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("bank missing");
    };
    TaskHandle bad = runner.StartTask(failing(), "LoadBank");
    TaskHandle good = runner.StartTask(Sequence(steps, [] { return NextFrame(); }, 3));
    Frames(4);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(steps.back(), "end @3");
    EXPECT_EQ(capture.Count(LogKind::Exception), 1);
    EXPECT_TRUE(capture.Has(LogKind::Exception, {"task 'LoadBank on", "Runner'", "bank missing"}));

    // A throw in the first step, inside the start call, is contained the same way.
    auto failsAtOnce = []() -> Task<> {
        throw std::runtime_error("at once");
        // Never reached, but without a co_ keyword the lambda would be an ordinary function and
        // throw while the argument is evaluated, before StartTask is entered.
        co_return;
    };
    TaskHandle early = engine.StartTask(failsAtOnce());
    EXPECT_FALSE(early.IsRunning());
    EXPECT_EQ(capture.Count(LogKind::Exception), 2);
}

TEST_F(Tasks, WaitingOnAHandleResumesAfterThatTaskEnds) {
    TaskHandle worker = engine.StartTask(Sequence(steps, [] { return WaitSeconds(0.25); }, 1));
    auto joiner = [&]() -> Task<> {
        co_await worker;
        steps.push_back("joined @" + std::to_string(Time::frameCount()));
        co_await worker;  // already ended: no wait
        steps.push_back("again @" + std::to_string(Time::frameCount()));
        TaskHandle none;
        co_await none;
        steps.push_back("empty @" + std::to_string(Time::frameCount()));
    };
    engine.RunTask(joiner());
    Frames(3);  // the worker ends in frame 3 (t = 0.3 ≥ 0.25); the joiner is later in order
    EXPECT_EQ(steps, (Steps{"step 0 @0", "end @3", "joined @3", "again @3", "empty @3"}));
}

TEST_F(Tasks, WaitingOnAStoppedTaskEnds) {
    TaskHandle worker = engine.StartTask(Sequence(steps, [] { return NextFrame(); }, 100));
    auto joiner = [&]() -> Task<> {
        co_await worker;
        steps.push_back("joined @" + std::to_string(Time::frameCount()));
    };
    engine.RunTask(joiner());
    Frames(2);
    // Stopped between frames 2 and 3. "joined @3" shows that Stop does not resume the waiter
    // itself, which would have recorded frame 2.
    worker.Stop();
    Frames(1);
    EXPECT_EQ(steps.back(), "joined @3");
}

Task<int> Add(int a, int b) {
    co_await NextFrame();
    co_return a + b;
}

Task<int> Fails() {
    co_await NextFrame();
    throw std::runtime_error("inner");
}

TEST_F(Tasks, SubTasksRunInlineReturnValuesAndPropagateExceptions) {
    auto outer = [&]() -> Task<> {
        // Add's one wait ends in frame 1, and its value reaches outer in the same step. Fails
        // takes another frame; its exception surfaces at the co_await, and the catch keeps it out
        // of the log, so the exception count stays 0.
        const int sum = co_await Add(2, 3);
        steps.push_back("sum " + std::to_string(sum) + " @" + std::to_string(Time::frameCount()));
        try {
            co_await Fails();
        } catch (const std::runtime_error& e) {
            steps.push_back(std::string("caught ") + e.what() + " @" + std::to_string(Time::frameCount()));
        }
        Task<int> later = Add(1, 1);
        steps.push_back("moved " + std::to_string(co_await std::move(later)));
    };
    TaskHandle h = runner.StartTask(outer());
    Frames(3);
    EXPECT_EQ(steps, (Steps{"sum 5 @1", "caught inner @2", "moved 2"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(capture.Count(LogKind::Exception), 0);
}

TEST_F(Tasks, StoppingAnOuterTaskReleasesItsSubTask) {
    struct Guard {
        Steps* steps;
        ~Guard() { steps->push_back("inner released"); }
    };
    auto inner = [&]() -> Task<> {
        Guard g{&steps};
        co_await WaitSeconds(100);
    };
    // The sub-task is held by outer's frame while it is suspended, so destroying that frame
    // destroys inner's too, and g with it.
    auto outer = [&]() -> Task<> { co_await inner(); };
    TaskHandle h = engine.StartTask(outer());
    Frames(1);
    h.Stop();
    EXPECT_EQ(steps, (Steps{"inner released"}));
}

TEST_F(Tasks, AnotherModuleCanMakeItsOperationAwaitable) {
    struct FakeRequest {
        bool done = false;
        detail::Wait AsWait() const {
            // The predicate captures this, so the request must stay alive and in place until the
            // wait ends; the test declares it outside the coroutine.
            return WaitUntil([this] { return done; });
        }
    } request;
    auto fetch = [&]() -> Task<> {
        co_await request;
        steps.push_back("response @" + std::to_string(Time::frameCount()));
    };
    engine.RunTask(fetch());
    Frames(2);
    request.done = true;
    Frames(1);
    EXPECT_EQ(steps, (Steps{"response @3"}));
}

TEST_F(Tasks, EngineTeardownReleasesWaitingFrames) {
    struct Guard {
        int* released;
        ~Guard() { ++*released; }
    };
    int released = 0;
    {
        Engine local;
        auto waiting = [&]() -> Task<> {
            // g keeps its own pointer to released, which is declared outside the block. That
            // matters because waiting is destroyed before local, so teardown must not go through
            // the lambda's captures.
            Guard g{&released};
            co_await WaitSeconds(10);
        };
        local.RunTask(waiting());
        local.RunTask(waiting());
        local.Step(0.1);
    }
    EXPECT_EQ(released, 2);
}

}  // namespace
}  // namespace varunel
