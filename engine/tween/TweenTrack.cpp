/*
 * Evaluates one track at a normalised time and writes the result to an object. Apply picks the
 * accessor that suits the property, and the accessor blends its own from/to pair by the eased
 * Progress. Nothing is remembered between calls, so times can be applied in any order, backwards
 * included.
 */
#include "engine/tween/TweenTrack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/PropertyTween.h"

namespace varunel {
float TweenTrack::Progress(float t) const {
    // Keeps the division below from dividing by zero: with start = end = 0.5, t = 0.49 gives 0 and
    // t = 0.5 gives 1.
    if (!(end > start)) return t >= start ? 1.0f : 0.0f;
    // Start 0.2, end 0.6 and t 0.3 hand the ease 0.25. The ratio is not clamped here, so t outside
    // the span passes a value below 0 or above 1.
    return EaseValue(ease, (t - start) / (end - start));
}

Vector2 TweenTrack::VectorAt(float t) const { return detail::Blend(from, to, Progress(t)); }
float TweenTrack::ValueAt(float t) const { return detail::Blend(fromValue, toValue, Progress(t)); }
Color TweenTrack::ColorAt(float t) const { return detail::Blend(fromColor, toColor, Progress(t)); }

void TweenTrack::Apply(GameObject& object, ColorTarget* colour, float t) const {
    RectTransform& rect = object.rectTransform();
    switch (property) {
        case TweenProperty::AnchoredPosition: rect.anchoredPosition = VectorAt(t); break;
        case TweenProperty::LocalPosition: rect.SetLocalPosition(Vector3(VectorAt(t), rect.localPosition().z)); break;
        case TweenProperty::Position: rect.SetPosition(VectorAt(t)); break;
        case TweenProperty::Scale: {
            const Vector2 s = VectorAt(t);
            rect.localScale = {s.x, s.y, rect.localScale.z};
            break;
        }
        case TweenProperty::Size: rect.sizeDelta = VectorAt(t); break;
        case TweenProperty::Rotation: rect.localRotation = ValueAt(t); break;
        case TweenProperty::Alpha:
            if (colour != nullptr) colour->SetAlpha(ValueAt(t));
            break;
        case TweenProperty::Color:
            if (colour != nullptr) colour->SetColor(ColorAt(t));
            break;
    }
}

}  // namespace varunel
