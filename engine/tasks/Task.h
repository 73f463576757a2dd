#pragma once
// Step-wise tasks on C++20 coroutines. A function returning `Task<>` is a task: each `co_await` of a wait
// (Waits.h) ends a step, and the scheduler resumes the task in the task phase (phase 3) of a later frame.
//
//   Task<> ShowLogo() {
//       logo->SetActive(true);
//       co_await WaitSeconds(2.6);   // game time
//       ShowTitlePanel();
//   }
//   TaskHandle logoTask = StartTask(ShowLogo());   // in a Behaviour: owned by it
//   engine.RunTask(Fade());                        // owned by the app, no handle kept
//
// Starting a task runs its first step at once, inside the start call, up to its first wait. A task owned
// by a behaviour is never resumed again once the behaviour's object is deactivated or destroyed (the step
// in progress completes); being re-activated does not bring it back. An app task runs until it ends or is
// stopped. An exception escaping a step is logged as an exception naming the task and ends that task
// only. `co_await SubTask()` runs a `Task<T>` inline as part of the caller and returns its value; its
// exception propagates to the caller.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <source_location>
#include <version>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/TaskHooks.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/TaskState.h"
#include "engine/tasks/Waits.h"

namespace varunel {

namespace detail {
// Where a task's function is, for log lines. Clang 14 with GCC 12's library (the fuzz build) has no
// std::source_location; there the name reads "task".
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
struct SourceLocation {
    static constexpr SourceLocation current() noexcept { return {}; }
    constexpr const char* function_name() const noexcept { return "task"; }
};
#endif
}  // namespace detail

class Engine;

template <class T = void>
class Task;

// Starts `task` owned by `owner` (Behaviour::StartTask calls this). Empty handle, with an error logged,
// when the owner's object is not active in the hierarchy or belongs to a world without an engine.
TaskHandle StartOwnedTask(Behaviour& owner, Task<> task, std::string name = {});
// Starts `task` owned by the app (Engine::StartTask calls this).
TaskHandle StartAppTask(Engine& engine, Task<> task, std::string name = {});

namespace detail {

template <class>
inline constexpr bool kDependentFalse = false;

// Turns a wait description into the scheduler's record, stamped with the current frame and time.
WaitRecord MakeRecord(TaskState& state, Wait wait);
WaitRecord MakeRecord(TaskState& state, const TaskHandle& handle);

// The awaiter of every wait: hands the record to the task's state and suspends (unless nothing to wait).
struct WaitAwaiter {
    TaskState* state;
    WaitRecord record;

    bool await_ready() const noexcept { return record.kind == WaitKind::None; }
    void await_suspend(std::coroutine_handle<> self) {
        state->wait = std::move(record);
        state->current = self;
    }
    void await_resume() const noexcept {}
};

class PromiseBase {
public:
    explicit PromiseBase(detail::SourceLocation where) : function_(where.function_name()) {}

    std::suspend_always initial_suspend() noexcept { return {}; }

    // At the end of a sub-task, control goes straight back to the task that awaited it.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            PromiseBase& p = self.promise();
            if (!p.continuation_) return std::noop_coroutine();
            p.state_->current = p.continuation_;
            return p.continuation_;
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception_ = std::current_exception(); }

    template <class A>
    auto await_transform(A&& awaited);

    // The coroutine function's signature, as the compiler spells it; used for default task names.
    const char* function() const { return function_; }

private:
    template <class>
    friend class varunel::Task;
    friend TaskHandle varunel::StartOwnedTask(Behaviour&, Task<>, std::string);
    friend TaskHandle varunel::StartAppTask(Engine&, Task<>, std::string);
    friend class varunel::TaskScheduler;

    TaskState* state_ = nullptr;
    std::coroutine_handle<> continuation_;
    std::exception_ptr exception_;
    const char* function_;
};

template <class T>
class Promise final : public PromiseBase {
public:
    Promise(detail::SourceLocation where = detail::SourceLocation::current()) : PromiseBase(where) {}
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        value_.emplace(std::forward<U>(value));
    }
    T TakeValue() { return std::move(*value_); }

private:
    std::optional<T> value_;
};

template <>
class Promise<void> final : public PromiseBase {
public:
    Promise(detail::SourceLocation where = detail::SourceLocation::current()) : PromiseBase(where) {}
    Task<void> get_return_object();
    void return_void() {}
    void TakeValue() {}
};

}  // namespace detail

template <class T>
class [[nodiscard("a Task does nothing until it is started (StartTask/RunTask) or awaited (co_await)")]] Task {
public:
    using promise_type = detail::Promise<T>;

    Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (frame_) frame_.destroy();
            frame_ = std::exchange(other.frame_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (frame_) frame_.destroy();
    }

    // How a task awaits this one as a sub-task: it runs at once inside the awaiting task's step.
    class Awaiter {
    public:
        explicit Awaiter(Task task) : task_(std::move(task)) {}
        bool await_ready() const noexcept { return !task_.frame_; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
            detail::PromiseBase& parentPromise = parent.promise();
            detail::PromiseBase& child = task_.frame_.promise();
            child.state_ = parentPromise.state_;
            child.continuation_ = parent;
            child.state_->current = task_.frame_;
            return task_.frame_;
        }
        T await_resume() {
            if (!task_.frame_) throw std::logic_error("co_await of an empty Task (it was moved from)");
            if (task_.frame_.promise().exception_) std::rethrow_exception(task_.frame_.promise().exception_);
            return task_.frame_.promise().TakeValue();
        }

    private:
        Task task_;
    };

private:
    friend class detail::Promise<T>;
    friend TaskHandle StartOwnedTask(Behaviour&, Task<>, std::string);
    friend TaskHandle StartAppTask(Engine&, Task<>, std::string);
    friend class TaskScheduler;

    explicit Task(std::coroutine_handle<promise_type> frame) : frame_(frame) {}
    std::coroutine_handle<promise_type> Release() { return std::exchange(frame_, {}); }

    std::coroutine_handle<promise_type> frame_;
};

namespace detail {

template <class T>
Task<T> Promise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

template <class T>
struct IsTaskType : std::false_type {};
template <class T>
struct IsTaskType<Task<T>> : std::true_type {};

template <class T>
concept HasAsWait = requires(T& t) {
    { t.AsWait() } -> std::convertible_to<Wait>;
};

template <class A>
auto PromiseBase::await_transform(A&& awaited) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, Wait>) {
        return WaitAwaiter{state_, MakeRecord(*state_, std::forward<A>(awaited))};
    } else if constexpr (std::is_same_v<D, TaskHandle>) {
        return WaitAwaiter{state_, MakeRecord(*state_, awaited)};
    } else if constexpr (IsTaskType<D>::value) {
        static_assert(!std::is_lvalue_reference_v<A>,
                      "A sub-task is consumed by co_await: write co_await std::move(task) or co_await MakeTask()");
        return typename D::Awaiter(std::move(awaited));
    } else if constexpr (HasAsWait<D>) {
        return WaitAwaiter{state_, MakeRecord(*state_, Wait(awaited.AsWait()))};
    } else {
        static_assert(kDependentFalse<D>,
                      "Inside a Task, co_await NextFrame(), WaitSeconds(s), WaitRealSeconds(s), WaitUntil(pred), "
                      "WaitWhile(pred), a TaskHandle, another Task<T>, or a type with AsWait()");
        return std::suspend_never{};
    }
}

// Marks Task<> as what Behaviour::StartTask and Engine::StartTask accept.
template <class T>
struct IsAnyTask<Task<T>> : std::true_type {};
template <>
struct IsStartableTask<Task<void>> : std::true_type {};

}  // namespace detail
}  // namespace varunel
