/*
 * Forwards each call to the tween if it still exists; the handle holds only a weak reference, so
 * keeping one does not keep a tween alive, and calls on an empty handle fall through harmlessly.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>

namespace varunel {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = tween_.lock()) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Negative, infinite and NaN delays become 0, so a delay of -0.5 starts like no delay at all.
    if (auto t = tween_.lock()) t->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopMode mode) {
    if (auto t = tween_.lock()) {
        t->loops = count;
        t->loopMode = mode;
    }
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (auto t = tween_.lock()) t->ignoreTimeScale = ignore;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = tween_.lock(); t && callback) t->onComplete.push_back(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::From() {
    if (auto t = tween_.lock()) t->MakeFrom();
    return *this;
}

void TweenHandle::Kill() {
    if (auto t = tween_.lock()) t->Kill();
}

void TweenHandle::Complete() {
    // The locked pointer keeps the tween alive while its callbacks run, even if one of them makes
    // the runner drop it.
    if (auto t = tween_.lock()) t->Complete();
}

bool TweenHandle::IsActive() const {
    auto t = tween_.lock();
    return t && t->running();
}

float TweenHandle::Evaluate(double normalisedTime) const {
    auto t = tween_.lock();
    return t ? t->Evaluate(normalisedTime) : 0.0f;
}

}  // namespace varunel
