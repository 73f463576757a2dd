#include "engine/base/Callback.h"

#include <gtest/gtest.h>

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

TEST(Callback, RunsListenersInOrderAndRemovesById) {
    Callback<int> cb;
    std::vector<std::string> calls;
    cb += [&](int v) { calls.push_back(std::string(1, 'a').append(std::to_string(v))); };
    const CallbackId b = cb += [&](int v) { calls.push_back(std::string(1, 'b').append(std::to_string(v))); };
    cb += [&](int v) { calls.push_back(std::string(1, 'c').append(std::to_string(v))); };
    cb(1);
    cb -= b;
    cb(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST(Callback, ListenerMayUnsubscribeItselfOrALaterOneDuringTheCall) {
    VoidNullFunction cb;
    std::vector<int> calls;
    CallbackId self = 0, later = 0;
    self = cb += [&] {
        calls.push_back(1);
        cb -= self;
        cb -= later;
    };
    later = cb += [&] { calls.push_back(2); };
    cb += [&] {
        calls.push_back(3);
        cb += [&] { calls.push_back(4); };  // added during the call: runs next time
    };
    cb();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    cb();
    EXPECT_EQ(calls, (std::vector<int>{3, 4}));
}

TEST(Guarded, TurnsAnEscapingExceptionIntoAnExceptionLineAndAnUnhandledEvent) {
    Log::SetEchoToStderr(false);
    std::vector<LogMessage> lines, unhandled;
    const CallbackId a = Log::MessageReceived() += [&](const LogMessage& m) { lines.push_back(m); };
    const CallbackId b = Log::UnhandledException() += [&](const LogMessage& m) { unhandled.push_back(m); };

    EXPECT_FALSE(Guarded("Panel.Update", [] { throw std::runtime_error("boom"); }));
    EXPECT_TRUE(Guarded("Panel.Update", [] {}));

    Log::MessageReceived() -= a;
    Log::UnhandledException() -= b;
    Log::SetEchoToStderr(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, LogKind::Exception);
    EXPECT_EQ(lines[0].message, "Panel.Update: boom");
    EXPECT_FALSE(lines[0].stackTrace.empty());
    ASSERT_EQ(unhandled.size(), 1u);
}

}  // namespace
}  // namespace varunel
