/*
 * Turns pointer hooks into clicks and a press scale. Both directions go through ScaleTo, which
 * computes its target from a remembered resting scale, not from the current one. Disabling the
 * button kills the tween and puts that scale back at once.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"

namespace varunel {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.InvokeFor(gameObject().path());
}

void Button::OnPointerDown(const PointerEventData&) { ScaleTo(pressedScale); }

void Button::OnPointerUp(const PointerEventData&) {
    if (!isPressed()) ScaleTo(1);
}

void Button::OnPointerCancel() {
    if (!isPressed()) ScaleTo(1);
}

void Button::OnPointerClick(const PointerEventData&) { onClick.InvokeFor(gameObject().path()); }

void Button::OnDisable() {
    Selectable::OnDisable();
    Restore();
}

void Button::ScaleTo(float factor) {
    RectTransform& rect = rectTransform();
    // A press during the grow-back must not take the half-grown scale as the resting one, or
    // repeated taps would shrink the button for good.
    if (!scaled_) {
        restScale_ = rect.localScale;
        scaled_ = true;
    }
    scaleTween_.Kill();
    const Vector3 target{restScale_.x * factor, restScale_.y * factor, restScale_.z};
    const bool back = factor == 1;
    if (pressDuration <= 0) {
        rect.localScale = target;
        if (back) scaled_ = false;
        return;
    }
    scaleTween_ = Tween::Scale(rect, target, pressDuration).SetEase(Ease::OutQuad).SetIgnoreTimeScale();
    if (back) {
        // The button may be gone when the tween ends, hence the handle. Until then scaled_ stays
        // true and restScale_ stays valid.
        scaleTween_.OnComplete([self = Handle<Button>(this)] {
            if (Button* b = self.Get()) b->scaled_ = false;
        });
    }
}

void Button::Restore() {
    scaleTween_.Kill();
    if (scaled_) rectTransform().localScale = restScale_;
    scaled_ = false;
}

}  // namespace varunel
