#pragma once
// A node of the object tree: a name, a parent, children in sibling order (owned), components (owned), a
// rectangle, and the active flag that drives the behaviours' lifecycle (see Behaviour.h).
//
// Objects are made by `World::CreateObject` or `GameObject::CreateChild` and removed by `Destroy(obj)`,
// which takes effect at the end of the frame; hold a `Handle<GameObject>` wherever a reference may outlive
// the object. Lookups here that take `includeInactive` skip objects that are not active in the hierarchy
// unless it is true; `Find` and `GetComponent(s)` on the object itself never look at activity.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace varunel {

class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // ---- hierarchy
    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Null for an object at the top level of the world.
    GameObject* parent() const;
    // Moves this object under `parent` (null: the top level) at `siblingIndex` (−1 or past the end:
    // last). Local rectangle values are kept, so the object keeps its place relative to its new parent.
    // Activity follows the new parent at once (Awake/OnEnable/OnDisable may run inside this call).
    // Refused with an error when `parent` is this object or one of its descendants.
    void SetParent(GameObject* parent, int siblingIndex = -1);
    int siblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // A new active child, last in sibling order.
    GameObject& CreateChild(std::string name);
    // Descendant by a relative path "A/B/C" of child names; inactive objects included; where siblings share
    // a name the first one whose subtree has the rest of the path wins. Null when nothing matches.
    GameObject* Find(std::string_view path) const;
    // "Canvas/Panel/Button": names from the top level down to this object, for messages and references.
    std::string path() const;
    bool IsChildOf(const GameObject& ancestor) const;

    // ---- activity
    bool activeSelf() const { return activeSelf_; }
    // True when this object and all its ancestors are active (and it is not being torn down). While an
    // activation spreads down a tree, a descendant reads true from its own turn on (its Awake/OnEnable).
    bool activeInHierarchy() const { return activeNotified_; }
    // Runs the lifecycle synchronously: Awake/OnEnable of everything that becomes active in the hierarchy,
    // OnDisable of everything that stops being, parents before children, components in order.
    void SetActive(bool active);
    // A top-level object marked persistent survives a scene reload (only the top-level flag counts).
    bool persistent() const { return persistent_; }
    void SetPersistent(bool persistent) { persistent_ = persistent; }
    // True from `Destroy` on this object or an ancestor until the end of the frame removes it. Such objects
    // get no more Update calls and their tasks are no longer resumed.
    bool IsDestroying() const;
    // Changes each time the object becomes active in the hierarchy; a task remembers it to notice that its
    // owner was deactivated in between, even when it is active again.
    std::uint64_t activationCount() const { return activationCount_; }

    // ---- rectangle and components
    RectTransform& rectTransform() { return rect_; }
    const RectTransform& rectTransform() const { return rect_; }

    // Constructs T(args...) on this object. For a behaviour on an object active in the hierarchy, Awake and
    // OnEnable run before this returns; on an inactive object they wait for its activation.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Lookups by C++ type (T may be a base class); components being destroyed still count until removed.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object, then its descendants depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors upwards.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    std::size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

private:
    friend class World;
    friend class Behaviour;
    friend class Component;

    GameObject(World& world, std::string name, GameObject* parent);

    // Brings the lifecycle in line with the current flags, for this object and its subtree.
    void RefreshActivation();
    void NotifyChildrenChanged();
    void NotifyParentChanged();
    Component& Attach(std::unique_ptr<Component> component);
    template <class T, class Visit>
    bool VisitInChildren(bool includeInactive, Visit&& visit) const;
    std::unique_ptr<GameObject> Detach();

    World* world_;
    std::string name_;
    GameObject* parent_;  // the world's hidden root for top-level objects, null only for that root
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    std::uint64_t activationCount_ = 0;
    bool activeSelf_ = true;
    bool activeNotified_ = false;  // the activity the lifecycle last acted on
    bool destroyRequested_ = false;
    bool dying_ = false;  // inside end-of-frame teardown: never becomes active again
    bool persistent_ = false;
};

// Marks an object (with its subtree) or a component for removal at the end of this frame: OnDisable for
// the active ones, then OnDestroy for every behaviour that had its Awake, then handles read empty.
// A null pointer is ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);
template <class T>
void Destroy(const Handle<T>& target) {
    Destroy(target.Get());
}

// ---- templates

namespace detail {
// The object that `AddComponent` is constructing a component for, read by Component's constructor.
GameObject*& ComponentOwnerInConstruction();
}  // namespace detail

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T to derive from Component or Behaviour");
    GameObject* const previous = detail::ComponentOwnerInConstruction();
    detail::ComponentOwnerInConstruction() = this;
    std::unique_ptr<T> made;
    try {
        made = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        detail::ComponentOwnerInConstruction() = previous;
        throw;
    }
    detail::ComponentOwnerInConstruction() = previous;
    T& ref = *made;
    Attach(std::move(made));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) result.push_back(found);
    }
    return result;
}

template <class T, class Visit>
bool GameObject::VisitInChildren(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeNotified_) return true;
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) {
            if (!visit(found)) return false;
        }
    }
    for (const auto& child : children_) {
        if (!child->VisitInChildren<T>(includeInactive, visit)) return false;
    }
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* result = nullptr;
    VisitInChildren<T>(includeInactive, [&](T* found) {
        result = found;
        return false;
    });
    return result;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    VisitInChildren<T>(includeInactive, [&](T* found) {
        result.push_back(found);
        return true;
    });
    return result;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent()) {
        if (!includeInactive && !o->activeNotified_) continue;
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject().template GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().template GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject().template GetComponentInParent<T>(includeInactive);
}

}  // namespace varunel
