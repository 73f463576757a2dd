/*
 * Runs the frames of one world and decides which engine is current. RunFrame moves the clock,
 * gathers events, updates the world and runs the handlers phase by phase, presenting after Render
 * and ending with the world's cleanup. Current() relies on two statics: the list of live engines
 * and the running engine, which CurrentScope sets around frames and teardown.
 */
#include "engine/core/Engine.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/HeadlessBackend.h"

namespace varunel {
namespace {

// Engines alive, oldest first; outside frames the newest is current.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}

// The engine whose frame (or teardown) is running, which is current whatever else exists.
Engine*& RunningEngine() {
    static Engine* running = nullptr;
    return running;
}

class CurrentScope {
public:
    // Keeping the previous engine lets scopes nest: if a handler of engine A steps engine B, B is
    // current during that frame and A is again afterwards.
    explicit CurrentScope(Engine* engine) : previous_(RunningEngine()) { RunningEngine() = engine; }
    ~CurrentScope() { RunningEngine() = previous_; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Engine* previous_;
};

}  // namespace

const char* ToString(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return "input";
        case FramePhase::Update: return "update";
        case FramePhase::Tasks: return "tasks";
        case FramePhase::Tweens: return "tweens";
        case FramePhase::Animators: return "animators";
        case FramePhase::Layout: return "layout";
        case FramePhase::Render: return "render";
        case FramePhase::EndOfFrame: return "end of frame";
    }
    return "?";
}

Engine::Engine(std::unique_ptr<Backend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()),
      world_(std::make_unique<World>(this)) {
    backend_->engine_ = this;
    // The first frame is measured from here, so time spent between construction and the first
    // RunFrame counts towards its delta.
    startClock_ = lastFrameClock_ = backend_->Now();
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    {
        CurrentScope scope(this);
        // Objects go while the systems still exist, so OnDisable and OnDestroy can use them. The
        // World itself outlives the systems, whose destructors may still call world().
        world_->DestroyAll();
        // Systems go in reverse order of creation: later ones may use earlier ones while tearing down.
        while (!systems_.empty()) systems_.pop_back();
        world_.reset();
    }
    std::erase(LiveEngines(), this);
    backend_->engine_ = nullptr;
}

Engine* Engine::Current() {
    if (RunningEngine() != nullptr) return RunningEngine();
    return LiveEngines().empty() ? nullptr : LiveEngines().back();
}

HeadlessBackend* Engine::headless() const { return dynamic_cast<HeadlessBackend*>(backend_.get()); }

bool Engine::quitRequested() const { return quit_ || backend_->quitRequested(); }

Subscription Engine::AddPhaseHandler(FramePhase phase, std::string name, std::function<void()> handler) {
    std::string where = std::string(ToString(phase)) + " handler '" + name + "'";
    // The closure owns its label and handler, so neither depends on the caller's variables. An
    // Update handler named hud is logged as "update handler 'hud'".
    return phaseHandlers_[static_cast<int>(phase)] += [where = std::move(where), handler = std::move(handler)] {
        Guarded(where, handler);
    };
}

void Engine::RunPhase(FramePhase phase) {
    phase_ = phase;
    phaseHandlers_[static_cast<int>(phase)].Invoke();
}

void Engine::Step(double seconds) {
    backend_->AdvanceClock(seconds);
    RunFrame();
}

void Engine::RunFrame() {
    if (inFrame_) {
        Log::Error("Engine::RunFrame was called from inside a frame; the call is ignored");
        return;
    }
    CurrentScope scope(this);
    inFrame_ = true;
    // One reading ends the previous interval and starts the next, so no time is lost between
    // frames.
    const double now = backend_->Now();
    clock_.BeginFrame(now - lastFrameClock_);
    lastFrameClock_ = now;

    phase_ = FramePhase::Input;
    frameEvents_.clear();
    backend_->PollEvents(frameEvents_);
    for (InputEvent& e : queuedEvents_) frameEvents_.push_back(std::move(e));
    // Emptied before any handler runs, so an event queued during this frame waits for the next
    // one.
    queuedEvents_.clear();
    for (const InputEvent& e : frameEvents_) {
        // Only sets the flag: this frame still runs to its end, and Run stops at its next check.
        if (e.type == InputEventType::Quit) quit_ = true;
    }
    RunPhase(FramePhase::Input);

    // Set by hand because the world's update runs before RunPhase, which would set the phase too
    // late for behaviours that read it.
    phase_ = FramePhase::Update;
    world_->RunUpdate();
    RunPhase(FramePhase::Update);

    RunPhase(FramePhase::Tasks);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animators);
    RunPhase(FramePhase::Layout);

    RunPhase(FramePhase::Render);
    backend_->Present();

    phase_ = FramePhase::EndOfFrame;
    world_->EndFrame();
    RunPhase(FramePhase::EndOfFrame);
    inFrame_ = false;
}

void Engine::Run() {
    while (!quitRequested()) {
        const double frameStart = backend_->Now();
        RunFrame();
        backend_->WaitForNextFrame(frameStart, clock_.targetFrameRate());
    }
}

}  // namespace varunel
