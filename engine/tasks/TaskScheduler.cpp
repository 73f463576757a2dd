/*
 * Starts step-wise tasks, resumes them when their waits end and releases their coroutine frames.
 * Both free start functions lead to Start, which takes the frame out of the Task, lists it in a
 * shared TaskState and runs the first step. Later steps come from the phase handler: ResumeReady
 * checks OwnerAllows and IsReady before it calls Resume. A co_await inside a step calls
 * MakeRecord, and the record is left in the state for a later pass to judge. A started task ends
 * through Finish, which keeps the frame for as long as a step is still running in it.
 */
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"

namespace varunel {

struct TaskHandleAccess {
    static std::weak_ptr<detail::TaskState> State(const TaskHandle& handle) { return handle.state_; }
    static TaskHandle Make(const std::shared_ptr<detail::TaskState>& state) { return TaskHandle(state); }
};

namespace detail {
namespace {

constexpr double kTimeTolerance = 1e-6;

// "varunel::Task<> varunel::Panel::ShowLogo(int)" → "Panel::ShowLogo"; a lambda gets the enclosing name.
std::string NameFromSignature(std::string_view signature) {
    // Without a '(' the whole signature is kept. In the example above, the cut at '(' leaves
    // "varunel::Task<> varunel::Panel::ShowLogo", the last space drops the return type, and the
    // loop then erases "varunel::".
    std::string_view s = signature.substr(0, signature.find('('));
    const std::size_t space = s.rfind(' ');
    if (space != std::string_view::npos) s.remove_prefix(space + 1);
    std::string name(s);
    for (const std::string_view noise : {"varunel::", "{anonymous}::", "(anonymous namespace)::"}) {
        for (std::size_t at = name.find(noise); at != std::string::npos; at = name.find(noise)) name.erase(at, noise.size());
    }
    return name.empty() ? std::string("task") : name;
}

}  // namespace

// The activation count is compared as well as the active flag, because an object switched off and
// on again between two checks looks active at both.
bool OwnerAllows(const TaskState& state) {
    if (!state.hasOwner) return true;
    const Behaviour* owner = state.owner.Get();
    if (owner == nullptr || owner->IsDestroying()) return false;
    const GameObject& object = owner->gameObject();
    return object.activeInHierarchy() && object.activationCount() == state.ownerActivation;
}

WaitRecord MakeRecord(TaskState& state, Wait wait) {
    const Clock& clock = state.scheduler->engine().clock();
    WaitRecord record;
    record.kind = wait.kind;
    // IsReady compares this with the current frame, so even a wait of 0 seconds cannot end in the
    // frame that issued it.
    record.issuedFrame = clock.frameCount();
    const double seconds = wait.seconds > 0 ? wait.seconds : 0;  // also turns NaN into 0
    // WaitSeconds(2.6) issued at game time 10 gives 12.6; a negative length gives 10, which a
    // later frame meets at once.
    if (wait.kind == WaitKind::GameTime) record.until = clock.gameTimeExact() + seconds;
    if (wait.kind == WaitKind::RealTime) record.until = clock.unscaledTimeExact() + seconds;
    if (wait.kind == WaitKind::Condition) {
        record.condition = std::move(wait.condition);
        // Calling an empty std::function would throw, so an empty condition becomes a wait of one
        // frame.
        if (!record.condition) record.kind = WaitKind::NextFrame;
    }
    return record;
}

WaitRecord MakeRecord(TaskState& state, const TaskHandle& handle) {
    WaitRecord record;
    std::shared_ptr<TaskState> awaited = TaskHandleAccess::State(handle).lock();
    // A task waiting for itself could never end. The returned record has kind None, so the awaiter
    // does not suspend and the step simply goes on.
    if (awaited.get() == &state) {
        Log::Error("Task '" + state.name + "' waits for itself; the wait is skipped");
        return record;
    }
    if (!awaited || awaited->finished || !OwnerAllows(*awaited)) return record;  // nothing to wait for
    record.kind = WaitKind::Task;
    record.issuedFrame = state.scheduler->engine().clock().frameCount();
    record.task = awaited;
    return record;
}

}  // namespace detail

// ---- free start functions

TaskHandle StartOwnedTask(Behaviour& owner, Task<> task, std::string name) {
    Engine* engine = owner.gameObject().world().engine();
    if (engine == nullptr) {
        Log::Error("StartTask on '" + owner.gameObject().path() + "': its world has no engine to run tasks");
        return {};
    }
    return engine->GetSystem<TaskScheduler>().Start(std::move(task), &owner, std::move(name));
}

TaskHandle StartAppTask(Engine& engine, Task<> task, std::string name) {
    return engine.GetSystem<TaskScheduler>().Start(std::move(task), nullptr, std::move(name));
}

// ---- handle

void TaskHandle::Stop() {
    // The locked pointer keeps the state alive while Finish runs the destructors in the frame.
    if (std::shared_ptr<detail::TaskState> state = state_.lock()) {
        if (!state->finished) state->scheduler->Finish(*state);
    }
}

bool TaskHandle::IsRunning() const {
    std::shared_ptr<detail::TaskState> state = state_.lock();
    // The owner is asked too, because a task that lost its owner is marked finished only when the
    // next pass reaches it.
    return state && !state->finished && detail::OwnerAllows(*state);
}

std::string TaskHandle::name() const {
    std::shared_ptr<detail::TaskState> state = state_.lock();
    return state ? state->name : std::string();
}

// ---- scheduler

TaskScheduler::TaskScheduler(Engine& engine) : engine_(&engine) {
    phaseHandler_ = engine.AddPhaseHandler(FramePhase::Tasks, "tasks", [this] { ResumeReady(); });
}

TaskScheduler::~TaskScheduler() {
    // Detached first, so the phase can no longer call ResumeReady through the captured pointer
    // while the tasks are being stopped.
    phaseHandler_.Reset();
    StopAll();
}

TaskHandle TaskScheduler::Start(Task<> task, Behaviour* owner, std::string name) {
    std::coroutine_handle<detail::Promise<void>> frame = task.Release();
    if (!frame) {
        Log::Error("StartTask: the task is empty (it was moved from)");
        return {};
    }
    if (name.empty()) name = detail::NameFromSignature(frame.promise().function());
    if (owner != nullptr && (!owner->gameObject().activeInHierarchy() || owner->IsDestroying())) {
        Log::Error("Task '" + name + "' cannot start: its owner '" + owner->gameObject().path() +
                   "' is not active in the hierarchy");
        // Release has emptied `task`, so its destructor no longer frees the frame and this path
        // has to.
        frame.destroy();
        return {};
    }
    auto state = std::make_shared<detail::TaskState>();
    state->root = frame;
    state->current = frame;
    state->scheduler = this;
    state->name = std::move(name);
    if (owner != nullptr) {
        state->owner = owner;
        state->hasOwner = true;
        state->ownerActivation = owner->gameObject().activationCount();
        state->name += " on " + owner->typeName() + " '" + owner->gameObject().path() + "'";
    }
    // Must be set before the first step: each wait in the coroutine dereferences this pointer to
    // build its record.
    frame.promise().state_ = state.get();
    // Listed before the first step runs, so tasks started by that step come after this one in the
    // order.
    tasks_.push_back(state);
    Resume(*state);
    return TaskHandleAccess::Make(state);
}

std::size_t TaskScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& s) {
        return !s->finished && detail::OwnerAllows(*s);
    }));
}

void TaskScheduler::StopAll() {
    // Copy: a frame's destructors may start or stop tasks.
    std::vector<std::shared_ptr<detail::TaskState>> all = tasks_;
    for (const auto& state : all) {
        if (!state->finished) Finish(*state);
    }
    std::erase_if(tasks_, [](const auto& s) { return s->finished && !s->running; });
}

void TaskScheduler::ResumeReady() {
    // Index loop: steps may start tasks, which are appended and looked at in this same pass.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        // A copy, not a reference: a step that starts a task can make the vector reallocate.
        std::shared_ptr<detail::TaskState> state = tasks_[i];
        // Finished entries stay listed until the sweep below, and a coroutine that is inside a
        // step must not be resumed again.
        if (state->finished || state->running) continue;
        if (!detail::OwnerAllows(*state)) {
            Finish(*state);
            continue;
        }
        // When a condition throws, IsReady finishes the task and returns false, so the released
        // frame is not resumed.
        if (IsReady(*state)) Resume(*state);
    }
    std::erase_if(tasks_, [](const auto& s) { return s->finished && !s->running; });
}

bool TaskScheduler::IsReady(detail::TaskState& state) {
    using detail::WaitKind;
    detail::WaitRecord& wait = state.wait;
    const Clock& clock = engine_->clock();
    const bool laterFrame = clock.frameCount() > wait.issuedFrame;
    switch (wait.kind) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return laterFrame;
        // With a target of 12.6, a clock reading of 12.5999995 already counts as reached.
        case WaitKind::GameTime: return laterFrame && clock.gameTimeExact() + detail::kTimeTolerance >= wait.until;
        case WaitKind::RealTime:
            return laterFrame && clock.unscaledTimeExact() + detail::kTimeTolerance >= wait.until;
        case WaitKind::Condition: {
            if (!laterFrame) return false;
            try {
                return wait.condition();
            } catch (...) {
                // The condition runs outside the coroutine, so the promise cannot catch its
                // exception; it is logged and ends the task here.
                LogFailure(state, std::current_exception());
                Finish(state);
                return false;
            }
        }
        case WaitKind::Task: {
            std::shared_ptr<detail::TaskState> awaited = wait.task.lock();
            // An expired pointer means the task ended and was swept from the list, since a waiter
            // holds it only weakly.
            return !awaited || awaited->finished || !detail::OwnerAllows(*awaited);
        }
    }
    return true;
}

void TaskScheduler::Resume(detail::TaskState& state) {
    // Cleared before the step, because the next co_await stores its new record here during
    // resume().
    state.wait = {};
    state.running = true;
    // Enters the innermost sub-task; control returns here at the next wait or when the root
    // coroutine ends.
    state.current.resume();
    state.running = false;
    if (state.root && state.root.done()) {
        // The exception lives in the promise, so it is logged before Finish destroys the frame.
        if (const std::exception_ptr& error = state.root.promise().exception_) LogFailure(state, error);
        Finish(state);
    } else if (state.finished && state.root) {
        Finish(state);  // stopped during its own step: release the frame now that the step is over
    }
}

void TaskScheduler::Finish(detail::TaskState& state) {
    state.finished = true;
    state.wait = {};
    // Destroying a coroutine during its own step is undefined behaviour, so Resume calls Finish
    // again once the step is over.
    if (state.running || !state.root) return;
    // Emptied before destroy(), so a nested Finish from a destructor returns early. Sub-task
    // frames go too, as each is held by an awaiter inside its parent's frame.
    std::coroutine_handle<detail::Promise<void>> root = std::exchange(state.root, {});
    state.current = {};
    root.destroy();
}

void TaskScheduler::LogFailure(const detail::TaskState& state, const std::exception_ptr& error) const {
    const std::string where = "task '" + state.name + "'";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e, where);
    } catch (...) {
        Log::UnknownException(where);
    }
}

}  // namespace varunel
