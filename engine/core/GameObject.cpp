/*
 * Keeps the object tree and passes its changes on to components. Each parent owns its children
 * through unique_ptr, so a move detaches the object, inserts it elsewhere and only then notifies
 * listeners. Activity flows downwards: an object is active when its own flag is set and its parent
 * is active, and RefreshActivation brings behaviours and children in line after a change.
 * Destruction is handed to the world's queue.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace varunel {

GameObject::GameObject(World& world, std::string name, GameObject* parent)
    : world_(&world), name_(std::move(name)), parent_(parent), rect_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
    // The hidden root is the only object without a parent; its children are the top level.
    return parent_ != nullptr && parent_->parent_ != nullptr ? parent_ : nullptr;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* newParent, int index) {
    // Null means the top level, which is the world's hidden root.
    GameObject* target = newParent != nullptr ? newParent : world_->root_.get();
    if (&target->world() != world_) {
        Log::Error("SetParent: '" + path() + "' cannot move to an object of another world");
        return;
    }
    // A cycle would cut the subtree off from the root and leave it owning itself. The check also
    // stops the hidden root, which has no parent to be detached from.
    if (target == this || target->IsChildOf(*this)) {
        Log::Error("SetParent: '" + path() + "' cannot become a child of itself or of its descendant '" +
                   target->path() + "'");
        return;
    }
    if (dying_ || target->dying_) return;
    if (target == parent_) {
        // A negative index keeps the current place here, whereas under a new parent it means the
        // end.
        if (index >= 0) SetSiblingIndex(index);
        return;
    }
    GameObject* oldParent = parent_;
    std::unique_ptr<GameObject> self = Detach();
    const int count = static_cast<int>(target->children_.size());
    // With 3 children, index 1 inserts before the second, while -1 or 7 gives 3, the end.
    const int at = index < 0 || index > count ? count : index;
    target->children_.insert(target->children_.begin() + at, std::move(self));
    parent_ = target;
    // The tree is complete before any listener runs. Activity is refreshed last, so these
    // callbacks can still see the state inherited from the old parent.
    oldParent->NotifyChildrenChanged();
    target->NotifyChildrenChanged();
    NotifyParentChanged();
    RefreshActivation();
}

std::unique_ptr<GameObject> GameObject::Detach() {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership moves out before the erase; otherwise erasing the slot would delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

int GameObject::siblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    // Rotation shifts only the siblings in between. With A B C D, moving 0 to 2 gives B C A D, and
    // moving 3 to 1 gives A D B C.
    if (from < to) {
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
    parent_->NotifyChildrenChanged();
}

void GameObject::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

GameObject& GameObject::CreateChild(std::string name) { return world_->CreateObject(std::move(name), this); }

GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child.get();
        // A failed branch does not end the search: with two children named Row where only the
        // second holds Icon, "Row/Icon" is still found. A trailing slash leaves an empty rest,
        // which matches nothing.
        if (GameObject* found = child->Find(rest)) return found;
    }
    return nullptr;
}

std::string GameObject::path() const {
    // Stops below the hidden root, so a top-level object's path is just its name.
    if (parent() == nullptr) return name_;
    return parent()->path() + "/" + name_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

bool GameObject::IsDestroying() const {
    // Climbing the parents makes one request cover the whole subtree without marking each
    // descendant.
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (o->destroyRequested_ || o->dying_) return true;
    }
    return false;
}

void GameObject::RefreshActivation() {
    // Under an inactive parent, setting a child's flag changes nothing yet; the child is activated
    // when the parent's own refresh reaches it.
    const bool should = activeSelf_ && !dying_ && (parent_ == nullptr || parent_->activeNotified_);
    if (should == activeNotified_) return;
    // Stored before the loops because behaviours and children read this value to work out their
    // own state.
    activeNotified_ = should;
    if (should) ++activationCount_;
    // Callbacks may flip this object again; the nested call then finishes the job and this one stops.
    for (std::size_t i = 0; i < components_.size() && activeNotified_ == should; ++i) {
        if (Behaviour* b = components_[i]->AsBehaviour()) b->RefreshLifecycle();
    }
    for (std::size_t i = 0; i < children_.size() && activeNotified_ == should; ++i) {
        children_[i]->RefreshActivation();
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Must come before the refresh, which returns at once for an unattached component. On an
    // active object, Awake and OnEnable then run inside this call.
    ref.attached_ = true;
    components_.push_back(std::move(component));
    if (Behaviour* b = ref.AsBehaviour()) b->RefreshLifecycle();
    return ref;
}

void GameObject::NotifyChildrenChanged() {
    if (dying_) return;
    // Indexing and rereading the size keep the loop valid if a listener adds a component and the
    // vector reallocates.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        Guarded("OnTransformChildrenChanged", [c] { c->OnTransformChildrenChanged(); });
    }
}

void GameObject::NotifyParentChanged() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        Guarded("OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
    }
}

void Destroy(GameObject* object) {
    if (object != nullptr) object->world().QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (component != nullptr) component->gameObject().world().QueueDestroy(*component);
}

}  // namespace varunel
