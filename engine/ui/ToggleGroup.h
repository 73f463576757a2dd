#pragma once
// Keeps at most one of its toggles on (the toggles name the group: Toggle::SetGroup). Members count while
// they are active and enabled. With `allowSwitchOff` false the group also keeps one on: when it starts with
// none on it turns the first member on, and the member that is on cannot be switched off by clicking it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace varunel {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The members that are on (at most one once the group has settled).
    std::vector<Toggle*> ActiveToggles() const;
    // Members in the order they joined.
    std::vector<Toggle*> toggles() const;
    // Turns every member off, firing their onValueChanged when `notify`, whatever allowSwitchOff says.
    void SetAllTogglesOff(bool notify = true);
    // Leaves exactly one member on when switching off is not allowed, and never more than one (the first on
    // wins). Runs when the group starts; call it after changing members by hand.
    void EnsureValidState();

protected:
    void Start() override;

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // `on` just turned on: turns the other members off.
    void NotifyToggleOn(Toggle& on, bool notify);

    std::vector<Handle<Toggle>> members_;
};

}  // namespace varunel
