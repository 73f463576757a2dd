/*
 * Keeps the member list and turns members off when another comes on. Toggles add and remove
 * themselves through Register and Unregister, and one that is on reports it through
 * NotifyToggleOn, which uses ForceOff so that the allowSwitchOff rule cannot refuse the change.
 * Handles that no longer resolve are skipped when read.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace varunel {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Handle<Toggle>& h : members_) {
        if (Toggle* t = h.Get()) out.push_back(t);
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out = toggles();
    std::erase_if(out, [](const Toggle* t) { return !t->isOn(); });
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Iterates a copy: ForceOff can fire handlers that make toggles join or leave, which would
    // invalidate iterators into members_.
    for (const Handle<Toggle>& h : std::vector<Handle<Toggle>>(members_)) {
        if (Toggle* t = h.Get()) t->ForceOff(notify);
    }
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> members = toggles();
    if (members.empty()) return;
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        if (!allowSwitchOff) members.front()->SetIsOn(true);
        return;
    }
    // With members A off, B on and C on in joining order, B stays on and C is turned off.
    if (on.size() > 1) NotifyToggleOn(*on.front(), /*notify=*/true);
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::Register(Toggle& toggle) {
    std::erase_if(members_, [](const Handle<Toggle>& h) { return h.Empty(); });
    if (std::none_of(members_.begin(), members_.end(), [&](const Handle<Toggle>& h) { return h.Get() == &toggle; })) {
        members_.emplace_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(members_, [&](const Handle<Toggle>& h) { return h.Empty() || h.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    for (const Handle<Toggle>& h : std::vector<Handle<Toggle>>(members_)) {
        Toggle* t = h.Get();
        if (t != nullptr && t != &on) t->ForceOff(notify);
    }
}

}  // namespace varunel
