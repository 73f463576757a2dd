/*
 * Holds an on/off state and keeps it in step with a group. Clicks and both setters end in Set,
 * which checks the active group's rule, changes and shows the state, then lets the group turn the
 * others off through ForceOff. Membership follows enabling: OnEnable registers and OnDisable
 * unregisters, with registered_ recording whether this toggle has joined.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace varunel {

void Toggle::SetIsOn(bool on) { Set(on, /*notify=*/true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, /*notify=*/false); }

ToggleGroup* Toggle::ActiveGroup() const {
    ToggleGroup* g = group_.Get();
    return g != nullptr && registered_ && g->isActiveAndEnabled() ? g : nullptr;
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = ActiveGroup();
    if (!on && g != nullptr && !g->allowSwitchOff) {
        bool otherOn = false;
        // isOn_ is still true here, so the list contains this toggle itself; only a different
        // member that is on lets the switch-off through.
        for (Toggle* t : g->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return;  // the group must keep one on
    }
    // The state changes before any callback runs, so handlers of the members turned off below
    // already read the new value.
    isOn_ = on;
    ShowState();
    if (on && g != nullptr) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.InvokeFor(gameObject().path(), isOn_);
}

void Toggle::ForceOff(bool notify) {
    if (!isOn_) return;
    isOn_ = false;
    ShowState();
    if (notify) onValueChanged.InvokeFor(gameObject().path(), false);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // The same group still needs work when this toggle is active but not registered. An inactive
    // toggle just stores the group, and OnEnable joins it later.
    if (group_.Get() == group && (registered_ || !isActiveAndEnabled())) return;
    if (ToggleGroup* old = group_.Get(); old != nullptr && registered_) old->Unregister(*this);
    registered_ = false;
    group_ = group;
    if (group == nullptr || !isActiveAndEnabled()) return;
    group->Register(*this);
    registered_ = true;
    if (isOn_ && group->isActiveAndEnabled()) group->NotifyToggleOn(*this, /*notify=*/true);
}

void Toggle::OnEnable() {
    ShowState();
    if (ToggleGroup* g = group_.Get(); g != nullptr && !registered_) {
        g->Register(*this);
        registered_ = true;
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(*this, /*notify=*/true);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get(); g != nullptr && registered_) g->Unregister(*this);
    registered_ = false;
}

void Toggle::OnPointerClick(const PointerEventData&) { SetIsOn(!isOn_); }

}  // namespace varunel
