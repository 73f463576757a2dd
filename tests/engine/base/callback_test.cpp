/*
 * Exercises the listener list behind engine events and the guard wrapped around callbacks. Adding
 * a listener with += yields a Subscription whose lifetime decides how long that listener stays
 * registered, so the tests vary which of the two ends first: by reset, scope exit, move or
 * destruction, also in the middle of a running call. Listeners write into local vectors or
 * counters whose final contents show who ran and in what order.
 */
#include "engine/base/Callback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace varunel {
namespace {

TEST(Callback, EmptyInvokeDoesNothing) {
    VoidNullFunction cb;
    cb.Invoke();
    EXPECT_TRUE(cb.Empty());
}

TEST(Callback, RunsListenersInOrderWhileTheirSubscriptionsLive) {
    Callback<int> cb;
    std::vector<std::string> calls;
    const Subscription a = cb += [&](int v) { calls.push_back("a" + std::to_string(v)); };
    Subscription b = cb += [&](int v) { calls.push_back("b" + std::to_string(v)); };
    {
        const Subscription c = cb += [&](int v) { calls.push_back("c" + std::to_string(v)); };
        cb(1);
    }  // c goes out of scope: unsubscribed
    b.Reset();
    cb(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2"}));
    EXPECT_TRUE(a.Active());
    EXPECT_FALSE(b.Active());
    EXPECT_EQ(cb.Count(), 1u);
}

TEST(Callback, ListenerMayUnsubscribeItselfOrALaterOneDuringTheCall) {
    VoidNullFunction cb;
    std::vector<int> calls;
    // Declared ahead of the listeners because the first lambda captures both by reference. They
    // are still empty at that point and are read only once the call runs.
    Subscription self, later;
    std::vector<Subscription> added;
    self = cb += [&] {
        calls.push_back(1);
        // The next statement still uses this closure's captures, so the list must keep a running
        // listener alive after it has been unsubscribed.
        self.Reset();
        later.Reset();
    };
    later = cb += [&] { calls.push_back(2); };
    const Subscription third = cb += [&] {
        calls.push_back(3);
        if (added.empty()) added.push_back(cb += [&] { calls.push_back(4); });  // added during the call: runs next time
    };
    cb();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    cb();
    EXPECT_EQ(calls, (std::vector<int>{3, 4}));
}

TEST(Callback, SubscriptionsFollowMovesAndOutliveTheirList) {
    int calls = 0;
    Subscription moved;
    auto list = std::make_unique<VoidNullFunction>();
    {
        Subscription first = *list += [&] { ++calls; };
        moved = std::move(first);  // the moved-from one unsubscribes nothing when it goes
    }
    VoidNullFunction other = std::move(*list);  // the listener moves with the list
    other();
    EXPECT_EQ(calls, 1);
    const Subscription again = *list += [&] { calls += 10; };  // a moved-from list starts empty and works
    (*list)();
    EXPECT_EQ(calls, 11);

    {
        auto dying = std::make_unique<VoidNullFunction>();
        Subscription orphan = *dying += [&] { ++calls; };
        dying.reset();
        EXPECT_FALSE(orphan.Active());
        orphan.Reset();  // the list is gone: nothing to do, nothing touched
    }
    // Subscribed through *list, yet this removes the listener from `other`, where the move took
    // it. The count therefore stays at 1 + 10 = 11.
    moved.Reset();
    other();
    EXPECT_EQ(calls, 11);
}

TEST(Callback, AListenerMayDestroyTheListItIsCalledFrom) {
    auto list = std::make_unique<VoidNullFunction>();
    std::vector<int> calls;
    const Subscription first = *list += [&] {
        calls.push_back(1);
        // Destroys the list while its own call operator is still on the stack.
        list.reset();
    };
    const Subscription second = *list += [&] { calls.push_back(2); };
    (*list)();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));  // the call in progress finishes on the list's own state
    EXPECT_FALSE(first.Active());
}

TEST(Guarded, TurnsAnEscapingExceptionIntoAnExceptionLineAndAnUnhandledEvent) {
    Log::SetEchoToStderr(false);
    std::vector<LogMessage> lines, unhandled;
    Subscription a = Log::MessageReceived() += [&](const LogMessage& m) { lines.push_back(m); };
    Subscription b = Log::UnhandledException() += [&](const LogMessage& m) { unhandled.push_back(m); };

    // The false result reports the caught exception. The clean call below returns true and logs
    // nothing, which keeps both vectors at one entry.
    EXPECT_FALSE(Guarded("Panel.Update", [] { throw std::runtime_error("boom"); }));
    EXPECT_TRUE(Guarded("Panel.Update", [] {}));

    a.Reset();
    b.Reset();
    // Restored before the ASSERT lines, since a failing ASSERT leaves the test at once and would
    // keep the echo muted for later tests.
    Log::SetEchoToStderr(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, LogKind::Exception);
    EXPECT_EQ(lines[0].message, "Panel.Update: boom");
    EXPECT_FALSE(lines[0].stackTrace.empty());
    ASSERT_EQ(unhandled.size(), 1u);
}

}  // namespace
}  // namespace varunel
