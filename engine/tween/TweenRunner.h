#pragma once
// The per-engine home of tweens (`engine.GetSystem<TweenRunner>()`, made on first use). In the tween
// phase of every frame (phase 4) it steps the value tweens in the order they were started, then the
// enabled tween players in the order they were enabled. A tween or a play started during a frame first
// moves in the next frame's tween phase, wherever in the frame it was started.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/tween/RunningTween.h"
#include "engine/tween/TweenHandle.h"

namespace varunel {

class TweenPlayer;

class TweenRunner final : public EngineSystem {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner() override;

    // Registers a tween made by the Tween functions; it starts counting from the next frame.
    TweenHandle Add(std::shared_ptr<RunningTween> tween);
    // Kills (or, with `complete`, completes) every running tween whose target is exactly `target`;
    // returns how many. Tweens of an object's components are not tweens of the object.
    int KillTweensOf(const Object& target, bool complete = false);
    // Kills every tween, callbacks not run (tests and shutdown).
    void KillAll();
    // Tweens not yet finished or killed.
    std::size_t activeCount() const;

    // Tween players call these from OnEnable and OnDisable.
    void AddPlayer(TweenPlayer& player);
    void RemovePlayer(TweenPlayer& player);

    // Phase 4: steps every tween and player once.
    void StepAll();

    Engine& engine() const { return *engine_; }

private:
    Engine* engine_;
    std::vector<std::shared_ptr<RunningTween>> tweens_;
    std::vector<Handle<TweenPlayer>> players_;
    Subscription phaseHandler_;
    bool stepping_ = false;
};

}  // namespace varunel
