#pragma once
// An on/off widget: a click flips `isOn` and fires onValueChanged with the new state. `graphic` (a check
// mark) is enabled while on and disabled while off. In a ToggleGroup at most one member is on: turning one
// on turns the others off first (their onValueChanged fire before this one's), and unless the group allows
// switching off, the member that is on stays on when clicked again.

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GuardedCallback.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace varunel {

class Toggle : public Selectable {
public:
    GuardedCallback<bool> onValueChanged{"Toggle.onValueChanged"};
    // Shown while on; may be empty.
    Handle<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Fires onValueChanged when the state changes. Refused (stays on) when this is the only member on in a
    // group that does not allow switching off.
    void SetIsOn(bool on);
    // The same without firing onValueChanged, e.g. to set up a panel before its handlers are attached.
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.Get(); }
    // Joins `group` (null: none), leaving the previous one. A member joining while on turns the others off.
    void SetGroup(ToggleGroup* group);

protected:
    void OnEnable() override;
    // Shows the state on a graphic assigned after the toggle was made.
    void Start() override { ShowState(); }
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    // Off without asking the group (the group turning the others off).
    void ForceOff(bool notify);
    void ShowState();
    // The group when it is there to apply its rules.
    ToggleGroup* ActiveGroup() const;

    Handle<ToggleGroup> group_;
    bool isOn_ = false;
    bool registered_ = false;  // in group_'s member list
};

}  // namespace varunel
