#pragma once
// A piece of behaviour or data attached to a GameObject. Created only through
// `GameObject::AddComponent<T>()`, which also makes `gameObject()` usable inside T's constructor; removed
// with `Destroy(component)` at the end of the frame. Include GameObject.h for the lookup templates.

#include <string>

#include "engine/core/Object.h"

namespace varunel {

class Behaviour;
class GameObject;
class RectTransform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    RectTransform& rectTransform() const;
    // The owning object's name.
    const std::string& name() const;
    // The concrete type's readable name, for log lines ("varunel::Image").
    std::string typeName() const;
    // True from `Destroy(this)` (or the object's) until the end of the frame removes it.
    bool IsDestroying() const;

    // Shortcuts to the owning object's lookups (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component();

    // After a child was added, removed or reordered under this component's object (layouts listen).
    virtual void OnTransformChildrenChanged() {}
    // After this component's object moved to another parent.
    virtual void OnTransformParentChanged() {}

private:
    friend class Behaviour;
    friend class GameObject;
    friend class World;

    virtual Behaviour* AsBehaviour() { return nullptr; }

    GameObject* gameObject_;
    bool attached_ = false;  // in its object's component list; lifecycle calls wait for this
    bool destroyRequested_ = false;
};

}  // namespace varunel
