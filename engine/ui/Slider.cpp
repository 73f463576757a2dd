/*
 * Keeps one stored number and maps it to and from pointer positions and the anchors of the fill
 * and handle. Presses and drags become a 0 to 1 fraction, then a value that passes through
 * Constrain in Set. ShowValue runs after each accepted set, on enable and on every update.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"

namespace varunel {

float Slider::Constrain(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range, hence the second clamp: with limits 0 and 3.5, 3.5 rounds to 4
    // and is brought back to 3.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::SetValue(float v) { Set(v, /*notify=*/true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, /*notify=*/false); }

void Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp and then differ from every value, itself included.
    if (std::isnan(v)) {
        Log::Warning("Slider on " + gameObject().path() + ": refused a value that is not a number");
        return;
    }
    const float before = value();
    value_ = Constrain(v);
    ShowValue();
    if (notify && value_ != before) onValueChanged.InvokeFor(gameObject().path(), value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also works for a reversed range: from 10 down to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) {
        SetValue(t);  // refused with the warning
        return;
    }
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnEnable() { ShowValue(); }

// Settings may be changed by hand between frames; the visuals follow without a rebuild call.
void Slider::Update() { ShowValue(); }

void Slider::OnPointerDown(const PointerEventData& data) { SetFromPointer(data.position); }

void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data.position); }

void Slider::SetFromPointer(Vector2 worldPoint) {
    const GameObject* fill = fillRect.Get();
    const GameObject* area = fill != nullptr && fill->parent() != nullptr ? fill->parent() : &gameObject();
    const RectTransform& rt = area->rectTransform();
    const Rect local = rt.rect();
    if (local.width <= 0) return;
    // With an area starting at x -100 and 200 wide, a press at local x 50 gives 150 / 200 = 0.75.
    const float t = (rt.WorldToLocal(worldPoint).x - local.x) / local.width;
    SetNormalizedValue(t);
}

void Slider::ShowValue() {
    const float t = normalizedValue();
    if (GameObject* fill = fillRect.Get()) {
        RectTransform& rt = fill->rectTransform();
        if (rt.anchorMin.x != 0 || rt.anchorMax.x != t) {
            rt.anchorMin.x = 0;
            rt.anchorMax.x = t;
        }
    }
    if (GameObject* handle = handleRect.Get()) {
        RectTransform& rt = handle->rectTransform();
        rt.anchorMin.x = rt.anchorMax.x = t;
    }
}

}  // namespace varunel
