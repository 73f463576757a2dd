#pragma once
// What a task can wait for, each used as `co_await <wait>` inside a Task (Task.h).
//
// When a wait ends: a task is resumed only in the task phase (phase 3) of a frame LATER than the one in
// which it issued the wait, and only once the wait's condition holds there:
//   co_await NextFrame()           the task phase of the next frame;
//   co_await WaitSeconds(s)        issued at game time t (Time::time of the issuing frame): the first later
//                                  task phase where game time ≥ t + s. Game time stands still while the
//                                  time scale is 0, and so does this wait. WaitSeconds(0) is the next frame.
//   co_await WaitRealSeconds(s)    the same on real time (Time::unscaledTime), which never stands still;
//   co_await WaitUntil(pred)       the first later task phase where pred() returns true (pred runs once per
//                                  task phase from the next frame on; an exception from it ends the task);
//   co_await WaitWhile(pred)       the same with the condition negated;
//   co_await handle                (a TaskHandle) the first task phase after that task ended or was stopped;
//                                  no wait at all when it is not running;
//   co_await SubTask()             runs another Task<T> inline, as part of this task, and yields its result.
// Time comparisons allow 1 µs of rounding, so sixty steps of 1/60 s end a wait of 1 s.
//
// Another module makes its own operation awaitable by giving its type a member `AsWait()` that returns
// one of these waits (usually WaitUntil of its completion), or a function that returns WaitUntil(...).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace varunel {

class Clock;

namespace detail {

struct TaskState;

enum class WaitKind { None, NextFrame, GameTime, RealTime, Condition, Task };

// A wait as the scheduler keeps it.
struct WaitRecord {
    WaitKind kind = WaitKind::None;
    std::int64_t issuedFrame = 0;
    double until = 0;                    // GameTime, RealTime: target time
    std::function<bool()> condition;     // Condition
    std::weak_ptr<TaskState> task;       // Task
};

// The value a wait function returns: a description turned into a record at the moment of co_await.
struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

}  // namespace detail

[[nodiscard("co_await the wait: co_await NextFrame()")]] inline detail::Wait NextFrame() {
    return {detail::WaitKind::NextFrame, 0, {}};
}
[[nodiscard("co_await the wait: co_await WaitSeconds(s)")]] inline detail::Wait WaitSeconds(double seconds) {
    return {detail::WaitKind::GameTime, seconds, {}};
}
[[nodiscard("co_await the wait: co_await WaitRealSeconds(s)")]] inline detail::Wait WaitRealSeconds(double seconds) {
    return {detail::WaitKind::RealTime, seconds, {}};
}
[[nodiscard("co_await the wait: co_await WaitUntil(pred)")]] inline detail::Wait WaitUntil(std::function<bool()> predicate) {
    return {detail::WaitKind::Condition, 0, std::move(predicate)};
}
[[nodiscard("co_await the wait: co_await WaitWhile(pred)")]] inline detail::Wait WaitWhile(std::function<bool()> predicate) {
    return {detail::WaitKind::Condition, 0, [p = std::move(predicate)] { return !p(); }};
}

}  // namespace varunel
