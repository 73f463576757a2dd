#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider from left to right.
// `fillRect` (an object stretched from the left of its parent) is sized by rewriting its anchors to cover
// the filled part, and `handleRect` (optional) is placed at the value. The pointer maps to a value across
// the fill's parent rectangle when there is a fill, else across the slider's own.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/GuardedCallback.h"
#include "engine/ui/Selectable.h"

namespace varunel {

class Slider : public Selectable {
public:
    // Plain fields: value() always reads the stored value clamped (and rounded) to the current settings.
    float minValue = 0;
    float maxValue = 1;
    // Values are rounded to whole numbers (a progress bar of six steps).
    bool wholeNumbers = false;
    Handle<GameObject> fillRect;
    Handle<GameObject> handleRect;
    GuardedCallback<float> onValueChanged{"Slider.onValueChanged"};

    float value() const { return Constrain(value_); }
    // Clamps (and rounds) `v`; fires onValueChanged when the value read changes. NaN is refused with a warning.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

protected:
    void OnEnable() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& data) override;
    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEventData& data) override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 worldPoint);
    // Brings the fill and handle in line with the value.
    void ShowValue();

    float value_ = 0;
};

}  // namespace varunel
