/*
 * Owns the running tweens, keeps handles to the enabled players and moves both once per frame in
 * the tween phase. Add stamps a tween with the current frame so that StepAll leaves it until the
 * next one. While StepAll runs, stepping_ forbids removing list entries: kills only mark a tween
 * and RemovePlayer only empties a handle, and the end of the pass sweeps both lists.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/tween/TweenPlayer.h"

namespace varunel {

TweenRunner::TweenRunner(Engine& engine) : engine_(&engine) {
    phaseHandler_ = engine.AddPhaseHandler(FramePhase::Tweens, "tweens", [this] { StepAll(); });
}

// The handler captures `this`, so it is released before the lists it works on are destroyed.
TweenRunner::~TweenRunner() { phaseHandler_.Reset(); }

TweenHandle TweenRunner::Add(std::shared_ptr<RunningTween> tween) {
    if (!tween) return {};
    tween->startFrame_ = engine_->clock().frameCount();
    TweenHandle handle(tween);
    tweens_.push_back(std::move(tween));
    return handle;
}

int TweenRunner::KillTweensOf(const Object& target, bool complete) {
    int count = 0;
    // Index loop: a completion callback may start tweens (appended) while we go.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // A copy of the pointer, because a completion callback may call KillAll, which outside a
        // step clears the list and would destroy the tween in the middle of Complete.
        std::shared_ptr<RunningTween> t = tweens_[i];
        if (t->done() || !t->IsTarget(&target)) continue;
        ++count;
        if (complete) {
            t->Complete();
        } else {
            t->Kill();
        }
    }
    return count;
}

void TweenRunner::KillAll() {
    for (const auto& t : tweens_) t->Kill();
    if (!stepping_) tweens_.clear();
}

std::size_t TweenRunner::activeCount() const {
    // Killed tweens stay in the list until the next sweep, so its size would count too many.
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->running(); }));
}

void TweenRunner::AddPlayer(TweenPlayer& player) {
    // A second entry for the same player would advance it twice per frame.
    for (const Handle<TweenPlayer>& p : players_) {
        if (p == &player) return;
    }
    players_.emplace_back(&player);
}

void TweenRunner::RemovePlayer(TweenPlayer& player) {
    for (Handle<TweenPlayer>& p : players_) {
        if (p == &player) p.Reset();  // compacted after the current pass
    }
    if (!stepping_) std::erase_if(players_, [](const Handle<TweenPlayer>& p) { return p.Empty(); });
}

void TweenRunner::StepAll() {
    const Clock& clock = engine_->clock();
    const std::int64_t frame = clock.frameCount();
    const float gameDt = clock.deltaTime();
    const float realDt = clock.unscaledDeltaTime();
    stepping_ = true;
    // Index loops: callbacks may start tweens and enable players; those wait for the next frame.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        RunningTween* t = tweens_[i].get();
        // A tween added in frame 10 is passed over in frame 10 and first steps in frame 11, even
        // when a callback adds it during this very loop.
        if (t->done() || t->startFrame_ >= frame) continue;
        try {
            t->Step(t->ignoreTimeScale ? realDt : gameDt);
        } catch (const std::exception& e) {
            Log::Exception(e, "step of the " + t->Describe() + " (the tween is stopped)");
            t->Kill();
        } catch (...) {
            Log::UnknownException("step of the " + t->Describe() + " (the tween is stopped)");
            t->Kill();
        }
    }
    // Only players enabled before this pass: one switched on by a callback moves from the next frame.
    const std::size_t playerCount = players_.size();
    for (std::size_t i = 0; i < playerCount; ++i) {
        TweenPlayer* p = players_[i].Get();
        if (p == nullptr) continue;
        try {
            p->Advance(p->ignoreTimeScale ? realDt : gameDt, frame);
        } catch (const std::exception& e) {
            // Unlike a tween that throws, the player is not stopped here; if it is still playing
            // it is advanced again next frame.
            Log::Exception(e, "TweenPlayer on '" + p->gameObject().path() + "'");
        } catch (...) {
            Log::UnknownException("TweenPlayer on '" + p->gameObject().path() + "'");
        }
    }
    stepping_ = false;
    // Removal waits until both loops are over, since erasing earlier would shift the indices and
    // could destroy a tween that is still in its own Step.
    std::erase_if(tweens_, [](const std::shared_ptr<RunningTween>& t) { return t->done(); });
    std::erase_if(players_, [](const Handle<TweenPlayer>& p) { return p.Empty(); });
}

}  // namespace varunel
