#pragma once
// The typed half of a value tween: a start and an end value of type V, read and written through an
// accessor. An accessor is a small value with `V Get(Object* target) const` and `void Set(Object* target,
// V value) const`; the target it gets is live (checked by the tween just before) or null for app tweens.

#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/RunningTween.h"

namespace varunel {

namespace detail {
// Unclamped linear blend with exact ends, so a finished tween sits exactly on its target.
inline float Blend(float a, float b, float t) { return t == 0 ? a : t == 1 ? b : a + (b - a) * t; }
inline Vector2 Blend(Vector2 a, Vector2 b, float t) { return {Blend(a.x, b.x, t), Blend(a.y, b.y, t)}; }
inline Vector3 Blend(Vector3 a, Vector3 b, float t) { return {Blend(a.x, b.x, t), Blend(a.y, b.y, t), Blend(a.z, b.z, t)}; }
inline Color Blend(Color a, Color b, float t) {
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}
}  // namespace detail

template <class V, class Access>
class PropertyTween final : public RunningTween {
public:
    PropertyTween(TweenTarget target, Access access, V to, float seconds)
        : RunningTween(std::move(target), seconds), access_(std::move(access)), to_(to) {}

    // Fixes the start value instead of reading it from the property when the delay ends.
    void SetStart(V from) {
        from_ = from;
        hasFrom_ = true;
    }
    // The value written at eased `progress` (pure).
    V ValueAt(float progress) const { return detail::Blend(from_, to_, progress); }

protected:
    void Begin(Object* target) override {
        if (!hasFrom_) SetStart(access_.Get(target));
    }
    void Apply(Object* target, float progress) override { access_.Set(target, ValueAt(progress)); }
    void Reverse(Object* target) override {
        const V now = access_.Get(target);
        SetStart(to_);
        to_ = now;
        access_.Set(target, from_);
    }

private:
    Access access_;
    V from_{};
    V to_;
    bool hasFrom_ = false;
};

}  // namespace varunel
