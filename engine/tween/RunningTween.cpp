/*
 * Drives a tween's clock: a step adds the frame time, waits out the delay, then turns the time
 * left into eased progress that the subclass writes through Apply. Steps and early completion end
 * in the same finishing code, which writes the final value and then runs the callbacks. The target
 * is looked up again on each such call, and a tween whose target is gone is killed without
 * callbacks.
 */
#include "engine/tween/RunningTween.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace varunel {
namespace {

// Frame times are floats summed in double: without this a 0.3 s tween stepped by 0.1 s would need a 4th frame.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// A non-finite or negative duration becomes 0, which makes Step finish the tween as soon as its
// delay is over.
RunningTween::RunningTween(TweenTarget target, float seconds)
    : duration(std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f), target_(std::move(target)) {}

RunningTween::~RunningTween() = default;

float RunningTween::Evaluate(double normalisedTime) const {
    double p = normalisedTime > 0 ? normalisedTime : 0;  // NaN counts as 0
    if (passes() > 0) p = std::min(p, static_cast<double>(passes()));
    int pass = 0;
    double local = 0;
    if (p > 0) {
        // An exact whole number is the end of the pass before it, not the start of the next one.
        pass = static_cast<int>(std::ceil(p)) - 1;
        local = p - pass;
    }
    // For 1.25 passes, pass is 1 and local 0.25, which Yoyo mirrors to 0.75. At exactly 2, pass is
    // 1 and local 1, so a two-pass Yoyo ends on its start value.
    if (loopMode == LoopMode::Yoyo && pass % 2 == 1) local = 1 - local;
    return EaseValue(ease, static_cast<float>(local));
}

// live is null for a lost target and for an app tween alike, so only the return value tells them
// apart.
bool RunningTween::TargetGone(Object*& live) const {
    live = nullptr;
    if (target_.kind == TweenTarget::Kind::None) return false;
    live = target_.object.Get();
    if (live == nullptr) return true;
    return target_.kind == TweenTarget::Kind::GameObject ? static_cast<GameObject*>(live)->IsDestroying()
                                                          : static_cast<Component*>(live)->IsDestroying();
}

bool RunningTween::running() const {
    Object* live = nullptr;
    return !done() && !TargetGone(live);
}

bool RunningTween::Resolve(Object*& target) {
    if (TargetGone(target)) {
        target = nullptr;
        killed_ = true;
        return false;
    }
    return true;
}

void RunningTween::Step(float dt) {
    if (done()) return;
    Object* target = nullptr;
    if (!Resolve(target)) return;
    if (std::isfinite(dt) && dt > 0) elapsed_ += dt;
    if (!begun_) {
        if (elapsed_ + kTimeTolerance < delay) return;
        begun_ = true;
        Begin(target);
    }
    // Time beyond the delay carries over: with a delay of 0.25 and 0.3 elapsed, the first Apply is
    // already at 0.05 seconds.
    const double running = std::max(0.0, elapsed_ - delay);
    const bool forever = passes() < 0;
    if (duration <= 0 || (!forever && running + kTimeTolerance >= static_cast<double>(duration) * passes())) {
        Finish(target);
        return;
    }
    Apply(target, Evaluate(running / duration));
}

void RunningTween::Complete() {
    if (done()) return;
    Object* target = nullptr;
    if (!Resolve(target)) return;
    // Completing during the delay still needs the start value, for example for a Yoyo that ends on
    // it.
    if (!begun_) {
        begun_ = true;
        Begin(target);
    }
    Finish(target);
}

void RunningTween::Finish(Object* target) {
    finished_ = true;
    // A forever tween only gets here with a zero duration: it counts as one pass.
    Apply(target, Evaluate(passes() > 0 ? passes() : 1));
    if (!onComplete.empty())
        Guarded("completion callback of the " + Describe(), [this] {
            const std::vector<std::function<void()>> callbacks = onComplete;  // a callback may kill the tween
            for (const auto& callback : callbacks) callback();
        });
}

void RunningTween::MakeFrom() {
    if (done()) return;
    if (begun_) {
        Log::Warning("From() on the " + Describe() + " after it began is ignored");
        return;
    }
    Object* target = nullptr;
    if (!Resolve(target)) return;
    // With the property at 20 and the end at 100, PropertyTween writes 100 now, even during a
    // delay, and later runs from 100 back to 20.
    Reverse(target);
}

std::string RunningTween::Describe() const {
    const Object* live = target_.object.Get();
    switch (target_.kind) {
        case TweenTarget::Kind::None: return "app tween";
        case TweenTarget::Kind::GameObject:
            return live ? "tween of '" + static_cast<const GameObject*>(live)->path() + "'" : "tween of a destroyed object";
        case TweenTarget::Kind::Component: {
            if (live == nullptr) return "tween of a destroyed component";
            const auto* c = static_cast<const Component*>(live);
            return "tween of " + c->typeName() + " on '" + c->gameObject().path() + "'";
        }
    }
    return "tween";
}

}  // namespace varunel
