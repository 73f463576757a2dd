#pragma once
// The per-engine list of started tasks (`engine.GetSystem<TaskScheduler>()`). It resumes them in the
// task phase of every frame, in the order they were started; a task started during that phase, or whose
// wait ends because a task later in the order ended, is looked at in the same pass but resumes only when
// its own wait allows (see Waits.h). Destroying the scheduler (with its engine) releases every frame.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

namespace varunel {

class TaskScheduler final : public EngineSystem {
public:
    explicit TaskScheduler(Engine& engine);
    ~TaskScheduler() override;

    // Registers the task and runs its first step now. `owner` may be null (an app task).
    TaskHandle Start(Task<> task, Behaviour* owner, std::string name);
    // Tasks started and not yet ended, failed, stopped or orphaned.
    std::size_t runningCount() const;
    // Stops every task (tests and shutdown).
    void StopAll();

    // Phase 3: resumes every task whose wait has ended.
    void ResumeReady();

    Engine& engine() const { return *engine_; }

private:
    friend class TaskHandle;

    bool IsReady(detail::TaskState& state);
    void Resume(detail::TaskState& state);
    // Marks the task finished and releases its frame unless a step of it is running right now.
    void Finish(detail::TaskState& state);
    void LogFailure(const detail::TaskState& state, const std::exception_ptr& error) const;

    Engine* engine_;
    std::vector<std::shared_ptr<detail::TaskState>> tasks_;
    Subscription phaseHandler_;
};

}  // namespace varunel
