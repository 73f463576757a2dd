#pragma once
// Internal: the scheduler's record of one started task. Shared by the scheduler (owner) and weakly by
// handles and by tasks waiting on it.

#include <coroutine>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Waits.h"

namespace varunel {

class TaskScheduler;

namespace detail {

template <class T>
class Promise;

struct TaskState {
    std::coroutine_handle<Promise<void>> root;  // the started coroutine's frame, owned; null once destroyed
    std::coroutine_handle<> current;            // the innermost frame, where the next step resumes
    TaskScheduler* scheduler = nullptr;
    std::string name;
    Handle<Behaviour> owner;
    bool hasOwner = false;
    std::uint64_t ownerActivation = 0;  // the owner object's activation count at start
    WaitRecord wait;
    bool running = false;   // inside a step right now
    bool finished = false;  // ended, failed or stopped: never resumed again
};

// Whether the owner (if any) still lets the task run: alive, not being destroyed, and active in the
// hierarchy without a deactivation since the task started.
bool OwnerAllows(const TaskState& state);

}  // namespace detail
}  // namespace varunel
