#pragma once
// Makes the widgets and layout components nameable in scene files. Call once at start-up, before the first
// scene load; calling again is harmless. Listeners (Button.onClick and the like) are wired by game code.
// Every selectable (Button, Toggle, Slider, InputField) has the field interactable; besides it:
//
//   Button:        pressedScale, pressDuration
//   Toggle:        isOn, group (a ToggleGroup), graphic (shown while on)
//   ToggleGroup:   allowSwitchOff
//   Slider:        minValue, maxValue, wholeNumbers, value, fillRect, handleRect
//   InputField:    textComponent (a Text), placeholder (a graphic), characterLimit, text, caretWidth,
//                  caretBlinkSeconds
//   ScrollView:    content, viewport, horizontal, vertical, inertia, decelerationRate, scrollSensitivity
//   HorizontalLayoutGroup, VerticalLayoutGroup:
//                  padding {left, right, top, bottom}, spacing, childAlignment ("UpperLeft" ... "LowerRight"),
//                  childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight
//   ContentSizeFitter: horizontalFit, verticalFit ("Unconstrained", "MinSize", "PreferredSize")
//   LayoutElement: ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
//                  flexibleHeight
//   OverflowAllowed: no fields; its texts and those beneath it may overflow (a scrolling list, a marquee)

#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Selectable.h"

namespace varunel {

void RegisterWidgetComponents();

// Registers a selectable type with the fields every selectable has; bind the type's own on the list
// returned.
template <class S>
Fields<S>& RegisterSelectable(std::string name) {
    static_assert(std::is_base_of_v<Selectable, S>, "RegisterSelectable<S>: S must be a Selectable");
    return ComponentRegistry::Register<S>(std::move(name)).Field("interactable", &Selectable::interactable);
}

}  // namespace varunel
