/*
 * Keeps a list of handles to the enabled animators and advances them from a frame phase handler. A
 * removal during a pass only empties its slot, so the indices of the others hold while animators
 * switch each other off; the empty slots are erased when the pass ends.
 */
#include "engine/anim/AnimatorRunner.h"

#include <algorithm>
#include <exception>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"

namespace varunel {

AnimatorRunner::AnimatorRunner(Engine& engine) : engine_(&engine) {
    phaseHandler_ = engine.AddPhaseHandler(FramePhase::Animators, "animators", [this] { AdvanceAll(); });
}

AnimatorRunner::~AnimatorRunner() { phaseHandler_.Reset(); }

void AnimatorRunner::Add(Animator& animator) {
    for (const Handle<Animator>& a : animators_) {
        // A second entry for the same animator would advance it twice a frame.
        if (a == &animator) return;
    }
    animators_.emplace_back(&animator);
}

void AnimatorRunner::Remove(Animator& animator) {
    for (Handle<Animator>& a : animators_) {
        if (a == &animator) a.Reset();  // compacted after the current pass
    }
    if (!advancing_) std::erase_if(animators_, [](const Handle<Animator>& a) { return a.Empty(); });
}

std::size_t AnimatorRunner::count() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const Handle<Animator>& a) { return !a.Empty(); }));
}

void AnimatorRunner::AdvanceAll() {
    const Clock& clock = engine_->clock();
    const std::int64_t frame = clock.frameCount();
    advancing_ = true;
    // Only those enabled before this pass: one switched on meanwhile (by an Active key) moves from the next frame.
    const std::size_t count = animators_.size();
    // Indexed because an Add during Advance may reallocate the vector. With 3 entries at the start
    // and one added meanwhile, the loop still ends after index 2.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].Get();
        if (a == nullptr) continue;
        const float dt = a->ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
        // Caught per animator, so one that throws does not keep the rest from moving or leave
        // advancing_ set.
        try {
            a->Advance(dt, frame);
        } catch (const std::exception& e) {
            Log::Exception(e, "animator on '" + a->gameObject().path() + "'");
        } catch (...) {
            Log::UnknownException("animator on '" + a->gameObject().path() + "'");
        }
    }
    advancing_ = false;
    std::erase_if(animators_, [](const Handle<Animator>& a) { return a.Empty(); });
}

}  // namespace varunel
