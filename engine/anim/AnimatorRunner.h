#pragma once
// The per-engine list of enabled animators (`engine.GetSystem<AnimatorRunner>()`, made on first use). In
// the animator phase of every frame (phase 5) it advances them in the order they were enabled.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace varunel {

class Animator;

class AnimatorRunner final : public EngineSystem {
public:
    explicit AnimatorRunner(Engine& engine);
    ~AnimatorRunner() override;

    // Animators call these from OnEnable and OnDisable.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t count() const;

    // Phase 5.
    void AdvanceAll();

private:
    Engine* engine_;
    std::vector<Handle<Animator>> animators_;
    Subscription phaseHandler_;
    bool advancing_ = false;
};

}  // namespace varunel
