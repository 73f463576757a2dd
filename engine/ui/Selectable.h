#pragma once
// The base of every widget the pointer can press (buttons, toggles, sliders, text inputs). The event system
// finds the nearest enabled widget above the graphic a pointer hits and sends it the press; a widget that is
// not interactable there swallows the press and does nothing (the pointer does not go on to widgets further
// up). Derived classes that override OnDisable must call Selectable::OnDisable, which cancels their presses.

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace varunel {

class EventSystem;

class Selectable : public Behaviour {
public:
    // Off: presses are swallowed and nothing fires (a greyed-out button).
    bool interactable = true;

    // True when `interactable`, active and enabled, and no enclosing FadingGroup is locked.
    bool IsInteractable() const;
    // True while at least one pointer that went down on this widget is still down (and was not taken over
    // by a scroll drag).
    bool isPressed() const { return pressCount_ > 0; }

protected:
    // Makes sure the engine's event system exists, so a scene with widgets receives input.
    Selectable();
    void OnDisable() override;
    // Null for a widget in a world without an engine.
    EventSystem* eventSystem() const { return events_; }

    // ---- pointer hooks, called by the event system inside guards. Down, drag and click come only while
    // IsInteractable(); a widget that got the down always hears how the press ended (up or cancel).
    virtual void OnPointerDown(const PointerEventData&) {}
    // The pointer rose, wherever it is now; a click (if any) follows.
    virtual void OnPointerUp(const PointerEventData&) {}
    // Down and up on this same widget.
    virtual void OnPointerClick(const PointerEventData&) {}
    // The press ended without an up: a scroll view took the drag over, or the widget was disabled.
    virtual void OnPointerCancel() {}
    // A widget that drags by itself (a slider) gets every move of its press, with no threshold, and no
    // scroll view takes it over.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnDrag(const PointerEventData&) {}

private:
    friend class EventSystem;

    EventSystem* events_ = nullptr;
    int pressCount_ = 0;
};

}  // namespace varunel
