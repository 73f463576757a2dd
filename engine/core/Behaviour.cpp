#include "engine/core/Behaviour.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace varunel {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLifecycle();
}

void Behaviour::RefreshLifecycle() {
    if (!attached_) return;  // SetEnabled from a constructor only sets the flag
    GameObject& object = gameObject();
    if (object.activeNotified_ && !awoken_ && !dying_) {
        awoken_ = true;
        Call("Awake", &Behaviour::Awake);
    }
    // Read again: Awake may have changed the object's activity or this flag (and handled it in a nested call).
    const bool should = object.activeNotified_ && enabled_ && !dying_;
    if (should && !enabledNotified_) {
        enabledNotified_ = true;
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            object.world().QueueStart(*this);
        }
        Call("OnEnable", &Behaviour::OnEnable);
    } else if (!should && enabledNotified_) {
        enabledNotified_ = false;
        Call("OnDisable", &Behaviour::OnDisable);
    }
}

void Behaviour::Call(const char* what, void (Behaviour::*fn)()) {
    try {
        (this->*fn)();
    } catch (const std::exception& e) {
        Log::Exception(e, std::string(what) + " of " + typeName() + " on '" + gameObject().path() + "'");
    } catch (...) {
        Log::UnknownException(std::string(what) + " of " + typeName() + " on '" + gameObject().path() + "'");
    }
}

}  // namespace varunel
