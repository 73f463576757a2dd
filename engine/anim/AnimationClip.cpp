/*
 * Evaluates a keyframe track at a point in time and works out how long a clip lasts; both rely on
 * keys being in time order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/tween/PropertyTween.h"

namespace varunel {
KeyValue AnimationTrack::Sample(float time) const {
    if (keys.empty()) return {};
    // The negated test also sends NaN to the first key.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The segment [a, b) holding `time`: b is the first key later than `time`.
    const auto b = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& to = *b;
    const Keyframe& from = *(b - 1);
    if (property == AnimProperty::Active) return from.value;
    // The divisor is above zero, since from.time <= time < to.time even when keys share a time.
    // Keys at 0 and 0.5 sampled at 0.25 give 0.5 before easing.
    const float u = EaseValue(from.ease, (time - from.time) / (to.time - from.time));
    return {detail::Blend(from.value.x, to.value.x, u), detail::Blend(from.value.y, to.value.y, u),
            detail::Blend(from.value.z, to.value.z, u), detail::Blend(from.value.w, to.value.w, u)};
}

float AnimationClip::Length() const {
    if (length > 0) return length;
    float latest = 0;
    for (const AnimationTrack& t : tracks) latest = std::max(latest, t.lastKeyTime());
    return latest;
}

}  // namespace varunel
