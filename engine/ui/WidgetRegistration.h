#pragma once
// Makes the widgets and layout components nameable in scene files. Call once at start-up, before the first
// scene load; calling again is harmless. Listeners (Button.onClick and the like) are wired by game code.
//
//   Button:        interactable, pressedScale, pressDuration
//   Toggle:        interactable, isOn, group (a ToggleGroup), graphic (shown while on)
//   ToggleGroup:   allowSwitchOff
//   Slider:        interactable, minValue, maxValue, wholeNumbers, value, fillRect, handleRect
//   InputField:    interactable, textComponent (a Text), placeholder (a graphic), characterLimit, text,
//                  caretWidth, caretBlinkSeconds
//   ScrollView:    content, viewport, horizontal, vertical, inertia, decelerationRate, scrollSensitivity
//   HorizontalLayoutGroup, VerticalLayoutGroup:
//                  padding {left, right, top, bottom}, spacing, childAlignment ("UpperLeft" ... "LowerRight"),
//                  childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight
//   ContentSizeFitter: horizontalFit, verticalFit ("Unconstrained", "MinSize", "PreferredSize")
//   LayoutElement: ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
//                  flexibleHeight
//   OverflowAllowed: no fields; its texts and those beneath it may overflow (a scrolling list, a marquee)

namespace varunel {

void RegisterWidgetComponents();

}  // namespace varunel
