#pragma once
// The engine of one run (or one test): it owns the world, the clock, the backend, the systems other
// modules attach (tasks, tweens, animators, UI), and runs the frame loop in a fixed order:
//   1 Input       backend events are polled (read them with inputEvents()), then Input handlers (UI);
//   2 Update      pending Start calls, Update of behaviours in hierarchy order, then Update handlers;
//   3 Tasks       task resumption (the task scheduler registers itself here);
//   4 Tweens      5 Animators      6 Layout      (handlers of those modules);
//   7 Render      Render handlers draw, then the backend presents;
//   8 EndOfFrame  deferred destroys, then a requested scene reload, then EndOfFrame handlers.
// Within a phase the engine's own work runs first, then handlers in the order they were added. Every
// handler runs inside a guard: an exception is logged and the frame goes on.
//
// Tests create one Engine each (headless by default) and step it: `engine.Step(1.0 / 60)`.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Backend.h"
#include "engine/core/Clock.h"
#include "engine/core/InputEvent.h"
#include "engine/core/TaskHooks.h"
#include "engine/core/World.h"

namespace varunel {

class HeadlessBackend;

enum class FramePhase { Input, Update, Tasks, Tweens, Animators, Layout, Render, EndOfFrame };
inline constexpr int kFramePhaseCount = 8;
const char* ToString(FramePhase phase);

// Per-engine state of a module (task scheduler, tween runner, ...), made by `Engine::GetSystem<T>()`
// with `T(Engine&)` on first use and destroyed with the engine after the world is torn down.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
};

class Engine {
public:
    // Takes the backend over; without one the engine runs headless. Becomes the current engine.
    explicit Engine(std::unique_ptr<Backend> backend = nullptr);
    // Tears the world down (OnDisable/OnDestroy run), then the systems, then the backend.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine game code talks to: the one whose frame is running, else the newest one alive.
    static Engine* Current();

    // ---- running
    // One frame whose real length is the backend clock's advance since the previous frame. Refused with an
    // error when called from inside a frame.
    void RunFrame();
    // Moves the backend's manual clock by `seconds` and runs one frame (the way tests drive time). A
    // real-clock backend cannot move its clock; it logs that once and the frame uses the real time.
    void Step(double seconds);
    // Frames until Quit() or the backend asks to quit, paced by the backend to targetFrameRate.
    void Run();
    void Quit() { quit_ = true; }
    bool quitRequested() const;

    // ---- phases and systems
    // `name` labels log lines about the handler; it runs while the returned subscription lives. Handlers may
    // add or remove handlers while running.
    [[nodiscard]] Subscription AddPhaseHandler(FramePhase phase, std::string name, std::function<void()> handler);
    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    // ---- input
    // The events of the current frame, in arrival order (backend events first, then queued ones).
    const std::vector<InputEvent>& inputEvents() const { return frameEvents_; }
    // Delivered in the next frame's input phase (scripted input uses this on any backend).
    void QueueInputEvent(InputEvent event) { queuedEvents_.push_back(std::move(event)); }

    // ---- tasks owned by the app (engine/tasks/Task.h): they run until they end or are stopped,
    // whatever happens to objects; the first step runs inside this call.
    template <class TaskT>
    [[nodiscard]] auto StartTask(TaskT&& task, std::string name = {}) {
        detail::CheckStartable<TaskT&&>();
        return StartAppTask(*this, std::forward<TaskT>(task), std::move(name));
    }
    template <class TaskT>
    void RunTask(TaskT&& task, std::string name = {}) {
        detail::CheckStartable<TaskT&&>();
        (void)StartAppTask(*this, std::forward<TaskT>(task), std::move(name));
    }

    // ---- parts
    World& world() { return *world_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Backend& backend() { return *backend_; }
    // The backend when it is the headless one, else null.
    HeadlessBackend* headless() const;
    // The backend clock's reading when the engine was made.
    double startClock() const { return startClock_; }
    bool inFrame() const { return inFrame_; }
    // The phase running now (meaningful while inFrame()).
    FramePhase phase() const { return phase_; }

private:
    void RunPhase(FramePhase phase);
    template <class T>
    static const void* SystemKey() {
        static const char key = 0;
        return &key;
    }

    std::unique_ptr<Backend> backend_;
    Clock clock_;
    std::unique_ptr<World> world_;
    std::vector<std::pair<const void*, std::unique_ptr<EngineSystem>>> systems_;
    Callback<> phaseHandlers_[kFramePhaseCount];
    std::vector<InputEvent> frameEvents_;
    std::vector<InputEvent> queuedEvents_;
    double startClock_ = 0;
    double lastFrameClock_ = 0;
    FramePhase phase_ = FramePhase::Input;
    bool inFrame_ = false;
    bool quit_ = false;
};

template <class T>
T& Engine::GetSystem() {
    static_assert(std::is_base_of_v<EngineSystem, T>, "GetSystem<T> needs T to derive from EngineSystem");
    if (T* found = FindSystem<T>()) return *found;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    systems_.emplace_back(SystemKey<T>(), std::move(made));
    return ref;
}

template <class T>
T* Engine::FindSystem() const {
    for (const auto& [key, system] : systems_) {
        if (key == SystemKey<T>()) return static_cast<T*>(system.get());
    }
    return nullptr;
}

}  // namespace varunel
