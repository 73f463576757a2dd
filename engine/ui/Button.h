#pragma once
// A tappable widget: a click (down and up on it) fires `onClick`. While pressed it shrinks to
// `pressedScale` of its resting scale over a short real-time tween, and grows back when the press ends,
// whether by release or by a scroll view taking the drag over. Put a graphic on the button's object or a
// child so the pointer can hit it.

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/GuardedCallback.h"
#include "engine/ui/Selectable.h"

namespace varunel {

class Button : public Selectable {
public:
    // Listeners run in order, each guarded; game code wires them (scene files do not).
    GuardedCallback<> onClick{"Button.onClick"};
    // Multiplies the resting scale while pressed (1: no feedback).
    float pressedScale = 0.95f;
    // Seconds of real time the scale takes each way.
    float pressDuration = 0.15f;

    // Fires onClick as a click would (scripted input and keyboard shortcuts); ignored when not interactable.
    void Press();

protected:
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerCancel() override;

private:
    void ScaleTo(float factor);
    void Restore();

    Vector3 restScale_{1, 1, 1};
    TweenHandle scaleTween_;
    bool scaled_ = false;  // restScale_ holds the scale to return to
};

}  // namespace varunel
