#pragma once
// The seam between objects and step-wise tasks: `Behaviour::StartTask` and `Engine::StartTask` are
// templates that hand the task to engine/tasks, found by argument-dependent lookup, so the object layer
// does not depend on the task library. engine/tasks/Task.h marks its task type as startable.

#include <type_traits>

namespace varunel::detail {

template <class T>
struct IsStartableTask : std::false_type {};

template <class T>
struct IsAnyTask : std::false_type {};

template <class TaskArg>
constexpr void CheckStartable() {
    using T = std::remove_cvref_t<TaskArg>;
    static_assert(IsAnyTask<T>::value,
                  "StartTask/RunTask take a varunel::Task<> (include engine/tasks/Task.h): make the function "
                  "return Task<> and call it, e.g. StartTask(ShowLogo()).");
    static_assert(!IsAnyTask<T>::value || IsStartableTask<T>::value,
                  "Only a Task<> (returning nothing) can be started; co_await a Task<T> from another task to "
                  "get its result.");
    static_assert(!IsAnyTask<T>::value || !std::is_lvalue_reference_v<TaskArg>,
                  "A Task is moved into the scheduler: write StartTask(std::move(task)) or StartTask(MakeTask()).");
}

}  // namespace varunel::detail
