#pragma once
// A component with a lifecycle. The engine calls, each inside a guard that logs an escaping exception and
// carries on:
//   Awake       once, when its object first becomes active in the hierarchy: inside the SetActive (or
//               SetParent) call that activates it, or inside AddComponent on an already active object.
//               Runs even while the behaviour is disabled.
//   OnEnable    each time it becomes active and enabled (synchronously; right after Awake the first time).
//   Start       once, before its first Update: at the beginning of the first Update phase after it was
//               enabled, before any Update of that phase (so every Start of a frame precedes its Updates).
//   Update      every frame while active and enabled, in hierarchy order (depth-first, sibling order,
//               components in order); not once Destroy was called on it or its object.
//   OnDisable   each time it stops being active and enabled (deactivation, SetEnabled(false), destruction).
//   OnDestroy   when it is removed at the end of the frame, only if its Awake ran.
// Tasks started on a behaviour stop for good when its object is deactivated or destroyed, not when the
// behaviour is merely disabled.

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TaskHooks.h"

namespace varunel {

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // OnEnable/OnDisable run inside this call when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledNotified_; }

    // Starts a step-wise task owned by this behaviour (engine/tasks/Task.h): its first step runs inside
    // this call. Refused with an error (empty handle) while the object is inactive. `name` appears in log
    // lines; by default the coroutine function's name is used.
    template <class TaskT>
    [[nodiscard]] auto StartTask(TaskT&& task, std::string name = {}) {
        detail::CheckStartable<TaskT&&>();
        return StartOwnedTask(*this, std::forward<TaskT>(task), std::move(name));
    }
    // The same, for tasks nobody needs to stop or ask about.
    template <class TaskT>
    void RunTask(TaskT&& task, std::string name = {}) {
        detail::CheckStartable<TaskT&&>();
        (void)StartOwnedTask(*this, std::forward<TaskT>(task), std::move(name));
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    Behaviour* AsBehaviour() override { return this; }
    // Brings Awake/OnEnable/OnDisable in line with the object's activity and the enabled flag.
    void RefreshLifecycle();
    // Runs one lifecycle function inside the guard.
    void Call(const char* what, void (Behaviour::*fn)());

    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool dying_ = false;  // being removed: never enabled again
};

}  // namespace varunel
