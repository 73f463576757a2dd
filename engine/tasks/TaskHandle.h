#pragma once
// A handle to a started task: it can stop the task and tell whether it still runs, nothing more. It does
// not own the task: dropping the handle leaves the task running. Move-only; a default handle is empty
// (not running), which is also how "no task running" is kept in a field: `revealTask = {};`.

#include <memory>
#include <string>

namespace varunel {

namespace detail {
struct TaskState;
}

class [[nodiscard("keep the handle, or use RunTask when nobody needs to stop the task")]] TaskHandle {
public:
    TaskHandle() = default;
    TaskHandle(TaskHandle&&) noexcept = default;
    TaskHandle& operator=(TaskHandle&&) noexcept = default;
    TaskHandle(const TaskHandle&) = delete;
    TaskHandle& operator=(const TaskHandle&) = delete;

    // The task is never resumed again. When a task stops itself, its current step still runs to its next
    // wait; otherwise its frame is released at once. Stopping an ended task does nothing.
    void Stop();
    // False once the task ended, failed, was stopped or lost its owner (deactivated or destroyed).
    bool IsRunning() const;
    // The task's name as it appears in log lines; empty for an empty handle.
    std::string name() const;

private:
    friend class TaskScheduler;
    friend struct TaskHandleAccess;
    explicit TaskHandle(std::weak_ptr<detail::TaskState> state) : state_(std::move(state)) {}

    std::weak_ptr<detail::TaskState> state_;
};

}  // namespace varunel
