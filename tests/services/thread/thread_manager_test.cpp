/*
 * Checks how ThreadManager moves work between threads: InvokeMain queues an action for the frame
 * loop, InvokeAsync hands one to a worker thread, and a worker action may queue its result back to
 * the main thread. Main-thread actions run only while the engine is stepped, at most five per
 * frame for each dispatcher. The static calls go through one shared instance, set when the
 * component is added and cleared by Dispose, so each test starts and ends with its own.
 */
#include "services/thread/ThreadManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

// A frame loop with one dispatcher placed in it, as the main scene places it.
class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override { manager = &engine.world().CreateObject("Loom").AddComponent<ThreadManager>(); }
    // The instance is static and would outlive the fixture. Some tests have already disposed it by
    // now, so a repeated Dispose must do no harm.
    void TearDown() override { ThreadManager::Dispose(); }
    void Frame() { engine.Step(1.0 / 60); }
    // Frames until `done` holds; the worker runs on its own clock, so this waits in real time, boundedly.
    template <class F>
    bool FramesUntil(F done, int limit = 2000) {
        // The limit of 2000 passes with a sleep of at least 1 ms each allows two seconds or more.
        // The condition is tested once more on return, so work finished in the last frame still
        // counts.
        for (int i = 0; i < limit && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    testing::LogCapture log;
    Engine engine;
    ThreadManager* manager = nullptr;
};

TEST_F(Dispatcher, MainThreadActionsRunFivePerFrameInArrivalOrder) {
    ASSERT_EQ(ThreadManager::instance, manager);
    std::vector<int> ran;
    // The loop variable is captured by value because the actions run after the loop has ended.
    for (int i = 1; i <= 7; ++i) ThreadManager::InvokeMain([&ran, i] { ran.push_back(i); });
    EXPECT_TRUE(ThreadManager::IsAlive());
    EXPECT_TRUE(ran.empty());  // nothing runs at queuing time
    Frame();
    // Seven actions split into five and two. IsAlive stays true while the two are waiting and
    // turns false once the queue is empty.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(ThreadManager::IsAlive());
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(ThreadManager::IsAlive());
}

TEST_F(Dispatcher, WorkerActionsRunOffTheMainThreadAndHandBackToIt) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Both the worker and the main thread append to the list, so every access while work is
    // running takes this lock.
    std::mutex seenLock;
    std::vector<std::string> seen;
    auto note = [&](const std::string& what) {
        std::lock_guard guard(seenLock);
        seen.push_back(what);
    };
    for (int i = 0; i < 3; ++i) {
        ThreadManager::InvokeAsync([&, i] {
            note(std::this_thread::get_id() == mainThread ? "async on main" : "async " + std::to_string(i));
            ThreadManager::InvokeMain([&, i] {
                note(std::this_thread::get_id() == mainThread ? "main " + std::to_string(i) : "main off main");
            });
        });
    }
    // Six entries are three worker notes plus three notes handed back. The lock is held only
    // during the check; keeping it across Frame would deadlock, since the main-thread actions take
    // it in note.
    ASSERT_TRUE(FramesUntil([&] {
        std::lock_guard guard(seenLock);
        return seen.size() == 6;
    }));
    std::lock_guard guard(seenLock);
    std::vector<std::string> async, main;
    // Worker and main entries may interleave differently from run to run, so only the order within
    // each group is checked.
    for (const std::string& s : seen) (s.starts_with("async") ? async : main).push_back(s);
    EXPECT_EQ(async, (std::vector<std::string>{"async 0", "async 1", "async 2"}));
    EXPECT_EQ(main, (std::vector<std::string>{"main 0", "main 1", "main 2"}));
}

TEST_F(Dispatcher, ActionsFromManyThreadsAllArriveOnTheMainThread) {
    std::atomic<int> ran = 0;
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&] {
            for (int i = 0; i < 50; ++i) ThreadManager::InvokeMain([&] { ++ran; });
        });
    // Joining first puts all 200 actions in the queue before the first frame, so 40 frames of five
    // are exactly enough.
    for (std::thread& t : callers) t.join();
    for (int frame = 0; frame < 40; ++frame) Frame();  // 200 actions at five a frame
    EXPECT_EQ(ran.load(), 200);
    EXPECT_FALSE(ThreadManager::IsAlive());
}

TEST_F(Dispatcher, ASecondDispatcherStaysIdleAndTheFirstKeepsTheInstance) {
    ThreadManager& second = engine.world().CreateObject("Loom2").AddComponent<ThreadManager>();
    EXPECT_EQ(ThreadManager::instance, manager);
    EXPECT_TRUE(manager->HasWorker());
    EXPECT_FALSE(second.HasWorker());
    int ran = 0;
    // Called on the object itself, because the static InvokeMain would queue on the first
    // dispatcher.
    second.MainFunction([&] { ++ran; });  // its own queue still drains in its own Update
    Frame();
    EXPECT_EQ(ran, 1);
}

TEST_F(Dispatcher, DisposeDropsPendingWorkAndLaterQueuingIsRefused) {
    int ran = 0;
    ThreadManager::InvokeMain([&] { ++ran; });
    ThreadManager::Dispose();
    EXPECT_EQ(ThreadManager::instance, nullptr);
    // The pointer is still usable here because the component stays until the end of the frame;
    // after Frame the test looks it up through its object instead.
    EXPECT_FALSE(manager->HasWorker());
    EXPECT_FALSE(ThreadManager::IsAlive());
    ThreadManager::InvokeMain([&] { ++ran; });
    ThreadManager::InvokeAsync([&] { ++ran; });
    Frame();  // the component is removed at the end of this frame
    EXPECT_EQ(ran, 0);
    // One line for each of the two refused calls. The action queued before Dispose is dropped
    // without such an error.
    EXPECT_EQ(log.Count(LogKind::Error, "未实例化Loom对象"), 2);
    EXPECT_EQ(log.Count(LogKind::Log, "Thread Done"), 1);
    EXPECT_EQ(engine.world().Find("Loom")->GetComponent<ThreadManager>(), nullptr);
}

TEST_F(Dispatcher, QueuingFromOtherThreadsWhileTheDispatcherGoesIsSafe) {
    std::atomic<bool> stop = false;
    std::atomic<int> queued = 0;
    std::thread sdk([&] {
        while (!stop) {
            ThreadManager::InvokeMain([] {});
            ThreadManager::IsAlive();
            ++queued;
        }
    });
    while (queued < 100) std::this_thread::yield();
    ThreadManager::Dispose();  // the other thread may be between reading the instance and queuing
    // If this reads 100, the pass then under way may have fetched the instance before Dispose and
    // brings the count to 101. Reaching 102 proves that a later pass began after the instance was
    // cleared, so the error expected below must have been logged.
    const int atDispose = queued;
    while (queued < atDispose + 2) std::this_thread::yield();  // at least one whole pass after the dispatcher went
    Frame();
    stop = true;
    // Joined before the log is examined, so the other thread can no longer add lines during the
    // count.
    sdk.join();
    EXPECT_EQ(ThreadManager::instance, nullptr);
    EXPECT_GT(log.Count(LogKind::Error, "未实例化Loom对象"), 0);
}

TEST_F(Dispatcher, AThrowingActionIsLoggedAndTheQueueGoesOn) {
    std::vector<int> ran;
    ThreadManager::InvokeMain([] { throw std::runtime_error("bad action"); });
    ThreadManager::InvokeMain([&] { ran.push_back(2); });
    // Both actions fit into one frame's five, so the second must run in the same frame as the
    // throw, not merely in a later one.
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{2}));
    EXPECT_TRUE(log.Has(LogKind::Exception, {"bad action"}));
}

}  // namespace
}  // namespace varunel
