/*
 * Keeps a tree of game objects under a hidden root and runs their lifecycle, from creation through
 * Start and Update to teardown. Start and destroy requests wait in queues of handles, so a target
 * that is gone by the time its turn comes is skipped. RunUpdate drains the starts and then walks
 * the tree; EndFrame frees what was queued and carries out a pending reload. Flags on the objects
 * and components, such as started_ and dying_, keep a step from running twice.
 */
#include "engine/core/World.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"

namespace varunel {
World::World(Engine* engine) : engine_(engine), root_(new GameObject(*this, "", nullptr)) {
    // Set by hand because UpdateTree returns at once on an object without this flag; with it
    // unset, no Update in the world would run.
    root_->activeNotified_ = true;
}

World::~World() { DestroyAll(); }

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    GameObject* owner = parent != nullptr ? parent : root_.get();
    // A foreign parent is logged and the object is still created, at this world's top level, so
    // the returned reference is valid in either case.
    if (&owner->world() != this) {
        Log::Error("CreateObject: the parent '" + owner->path() + "' of '" + name + "' belongs to another world");
        owner = root_.get();
    }
    std::unique_ptr<GameObject> made(new GameObject(*this, std::move(name), owner));
    GameObject& ref = *made;
    owner->children_.push_back(std::move(made));
    // Activation is refreshed only once the object is in its parent's list, so callbacks that run
    // from it find the tree complete. The list holds pointers, so `ref` survives both the move and
    // later growth of the vector.
    ref.RefreshActivation();
    owner->NotifyChildrenChanged();
    return ref;
}

GameObject* World::Find(std::string_view path) const {
    // One leading slash is dropped, so "/Canvas/Panel" and "Canvas/Panel" find the same object.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return root_->Find(path);
}

std::size_t World::rootCount() const { return root_->childCount(); }

GameObject* World::GetRoot(std::size_t index) const { return root_->GetChild(index); }

void World::RequestSceneReload(std::function<void()> rebuild) {
    // An empty function becomes one that does nothing, because EndFrame and sceneReloadPending
    // take an empty reloadRebuild_ as "no reload"; the scene is cleared even without a rebuild
    // step.
    reloadRebuild_ = rebuild ? std::move(rebuild) : [] {};
}

void World::QueueDestroy(GameObject& object) {
    // The root cannot be queued, and a repeated request or one for an object already in teardown
    // is dropped.
    if (&object == root_.get() || object.destroyRequested_ || object.dying_) return;
    object.destroyRequested_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::QueueDestroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    destroyQueue_.emplace_back(&component);
}

void World::QueueStart(Behaviour& behaviour) { pendingStarts_.emplace_back(&behaviour); }

void World::RunUpdate() {
    // Index loop: a Start may enable more behaviours, which then start in this same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i].Get();
        if (b == nullptr) continue;
        // Cleared before the checks below, since the queue entry is used up even when Start is
        // skipped.
        b->startQueued_ = false;
        if (b->started_ || !b->enabledNotified_ || b->IsDestroying()) continue;
        // Set before the call, so a further queue entry for the same behaviour, even one added
        // during its own Start, is skipped.
        b->started_ = true;
        b->Call("Start", &Behaviour::Start);
    }
    pendingStarts_.clear();
    UpdateTree(*root_);
}

void World::UpdateTree(GameObject& object) {
    // Returning here skips the whole subtree, not just this object.
    if (!object.activeNotified_ || object.destroyRequested_) return;
    // Index loops: an Update may add components or children; nothing is freed before the end of the frame.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour* b = object.components_[i]->AsBehaviour();
        if (b != nullptr && b->enabledNotified_ && b->started_ && !b->destroyRequested_) {
            b->Call("Update", &Behaviour::Update);
            // Checked again after each Update, which may have deactivated or destroyed its own
            // object; the remaining components and the children are then skipped as well.
            if (!object.activeNotified_ || object.destroyRequested_) return;
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) UpdateTree(*object.children_[i]);
}

void World::EndFrame() {
    ProcessDestroyQueue();
    if (!reloadRebuild_) return;
    // The request is taken out and cleared before anything is destroyed, so a reload requested by
    // an OnDestroy or by the rebuild itself stays pending for the next EndFrame.
    std::function<void()> rebuild = std::move(reloadRebuild_);
    reloadRebuild_ = nullptr;
    // Handles are collected first because DestroyNow changes root_->children_, which must not
    // happen while iterating over it.
    std::vector<Handle<GameObject>> doomed;
    for (const auto& top : root_->children_) {
        if (!top->persistent_) doomed.emplace_back(top.get());
    }
    for (const Handle<GameObject>& h : doomed) {
        if (GameObject* o = h.Get()) DestroyNow(*o);
    }
    ProcessDestroyQueue();  // destroys requested by the OnDestroy calls above
    Guarded("scene reload", rebuild);
}

void World::ProcessDestroyQueue() {
    // Index loop: OnDestroy may destroy more, which is handled in this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* target = destroyQueue_[i].Get();
        if (target == nullptr) continue;  // already gone with a destroyed parent
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            DestroyNow(*object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            DestroyNow(*component);
        }
    }
    destroyQueue_.clear();
}

void World::DestroyNow(GameObject& object) {
    if (object.dying_ || &object == root_.get()) return;
    Handle<GameObject> alive(&object);
    // The whole subtree is marked before any callback runs, so a destroy requested from a callback
    // for an object inside it is ignored.
    auto markDying = [](GameObject& o, auto&& self) -> void {
        o.dying_ = true;
        for (const auto& child : o.children_) self(*child, self);
    };
    markDying(object, markDying);
    object.RefreshActivation();  // OnDisable over the active part of the subtree, parents first

    // OnDestroy for every behaviour that had its Awake, parents first.
    auto destroyCalls = [](GameObject& o, auto&& self) -> void {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Behaviour* b = o.components_[i]->AsBehaviour();
            if (b == nullptr || b->dying_) continue;
            // Set before the call, so OnDestroy runs at most once per behaviour.
            b->dying_ = true;
            if (b->awoken_) b->Call("OnDestroy", &Behaviour::OnDestroy);
        }
        for (std::size_t i = 0; i < o.children_.size(); ++i) self(*o.children_[i], self);
    };
    destroyCalls(object, destroyCalls);

    // Handles to the whole subtree expire before any of its memory is freed, so none can lead to a
    // half-destroyed object.
    auto expire = [](GameObject& o, auto&& self) -> void {
        static_cast<Object&>(o).Expire();
        for (const auto& c : o.components_) static_cast<Object&>(*c).Expire();
        for (const auto& child : o.children_) self(*child, self);
    };
    if (alive.Empty()) return;
    expire(object, expire);
    // The parent is read while the object still exists; it is notified last, when the child has
    // left its list and been freed.
    GameObject* parent = object.parent_;
    std::unique_ptr<GameObject> owned = object.Detach();
    owned.reset();
    parent->NotifyChildrenChanged();
}

void World::DestroyNow(Component& component) {
    GameObject& object = component.gameObject();
    // A dying object's components are torn down with it by the other overload, so a queued destroy
    // for one of them has nothing to do here.
    if (object.dying_) return;
    if (Behaviour* b = component.AsBehaviour()) {
        if (b->dying_) return;
        b->dying_ = true;
        b->RefreshLifecycle();  // OnDisable when it was active and enabled
        if (b->awoken_) b->Call("OnDestroy", &Behaviour::OnDestroy);
    }
    // Components that are not behaviours have no callbacks and come straight here; the handle
    // expires before the erase frees the memory.
    static_cast<Object&>(component).Expire();
    auto& list = object.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            list.erase(it);
            break;
        }
    }
}

void World::DestroyAll() {
    // A teardown callback may create new top-level objects; a few rounds catch those too.
    for (int round = 0; round < 4 && root_->childCount() > 0; ++round) {
        std::vector<Handle<GameObject>> all;
        for (const auto& top : root_->children_) all.emplace_back(top.get());
        for (const Handle<GameObject>& h : all) {
            if (GameObject* o = h.Get()) DestroyNow(*o);
        }
    }
    root_->children_.clear();
    destroyQueue_.clear();
    pendingStarts_.clear();
    reloadRebuild_ = nullptr;
}

}  // namespace varunel
