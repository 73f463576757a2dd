/*
 * Finds the layouts that have gone stale and runs them again. The phase handler compares each
 * active controller's inputs with the stored ones, or trusts its dirty flag, and collects the root
 * of every changed tree. Each root is then laid out horizontally and vertically, and
 * RememberInputs stores the state left behind, so that sizes written by a layout do not count as a
 * change in the next frame.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"

namespace varunel {

namespace {

bool HasEnabledGroup(const GameObject& object) {
    for (const LayoutGroup* g : object.GetComponents<LayoutGroup>()) {
        if (g->isActiveAndEnabled()) return true;
    }
    return false;
}

// Controllers on one object run self-sizing ones (fitters) before the ones that place children (groups).
void ApplyTree(GameObject& object, int axis) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    const std::vector<LayoutController*> controllers = object.GetComponents<LayoutController>();
    for (int pass = 0; pass < 2; ++pass) {
        for (LayoutController* c : controllers) {
            // Pass 0 takes the controllers that are not groups and pass 1 the groups, so a group
            // places its children within the size a fitter has just set.
            if (!c->isActiveAndEnabled() || (dynamic_cast<LayoutGroup*>(c) != nullptr) != (pass == 1)) continue;
            Guarded("layout of " + c->typeName() + " on " + object.path(), [&] { c->ApplyLayout(axis); });
        }
    }
    // Children come after their parent's controllers, so a nested group reads the size its parent
    // has just given it.
    for (std::size_t i = 0; i < object.childCount(); ++i) ApplyTree(*object.GetChild(i), axis);
}

}  // namespace

LayoutRebuilder::LayoutRebuilder(Engine& engine) : engine_(engine) {
    handler_ = engine.AddPhaseHandler(FramePhase::Layout, "layout rebuilder", [this] { RunLayoutPhase(); });
}

// The callback captures `this`, and `handler_` would otherwise outlive `entries_`, which is
// declared after it and destroyed first.
LayoutRebuilder::~LayoutRebuilder() { handler_.Reset(); }

// A new entry starts dirty because it has no earlier inputs to compare with.
void LayoutRebuilder::Add(LayoutController& controller) { entries_.push_back({&controller, {}, true}); }

void LayoutRebuilder::Remove(LayoutController& controller) {
    std::erase_if(entries_, [&](const Entry& e) { return e.controller == &controller; });
}

void LayoutRebuilder::MarkDirty(LayoutController& controller) {
    for (Entry& e : entries_) {
        if (e.controller == &controller) e.dirty = true;
    }
}

// Climbs only while the direct parent has an enabled group. With groups on A and B and a fitter on
// C below them, the root is A; if B's group is disabled, C is its own root.
GameObject& LayoutRebuilder::LayoutRoot(GameObject& object) {
    GameObject* root = &object;
    while (GameObject* parent = root->parent()) {
        if (!HasEnabledGroup(*parent)) break;
        root = parent;
    }
    return *root;
}

void LayoutRebuilder::Rebuild(GameObject& root) {
    ApplyTree(root, 0);
    ApplyTree(root, 1);
}

// Starts at the given object without climbing to LayoutRoot, so groups above it are not run.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    GameObject& object = rect.gameObject();
    Rebuild(object);
    if (Engine* engine = object.world().engine()) {
        if (LayoutRebuilder* self = engine->FindSystem<LayoutRebuilder>()) {
            ++self->rebuildCount_;
            self->RememberInputs();
        }
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    GameObject& root = LayoutRoot(rect.gameObject());
    for (LayoutController* c : root.GetComponentsInChildren<LayoutController>(/*includeInactive=*/true)) {
        c->SetLayoutDirty();
    }
}

void LayoutRebuilder::RunLayoutPhase() {
    // All roots are collected before any layout runs, so every comparison sees the same state.
    // Handles let the loop below skip a root that no longer exists when its turn comes.
    std::vector<Handle<GameObject>> roots;
    for (Entry& e : entries_) {
        LayoutController* c = e.controller;
        if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
        bool changed = e.dirty;
        if (!changed) {
            LayoutController::Inputs now;
            c->CollectInputs(now);
            changed = !(now == e.inputs);
        }
        if (!changed) continue;
        GameObject& root = LayoutRoot(c->gameObject());
        if (std::none_of(roots.begin(), roots.end(), [&](const Handle<GameObject>& h) { return h.Get() == &root; })) {
            roots.emplace_back(&root);
        }
    }
    if (roots.empty()) return;
    for (const Handle<GameObject>& h : roots) {
        GameObject* root = h.Get();
        if (root == nullptr) continue;
        // A root inside another root's tree is laid out with it.
        const bool nested = std::any_of(roots.begin(), roots.end(), [&](const Handle<GameObject>& other) {
            return other.Get() != nullptr && other.Get() != root && root->IsChildOf(*other.Get());
        });
        if (nested) continue;
        Rebuild(*root);
        ++rebuildCount_;
    }
    RememberInputs();
}

void LayoutRebuilder::RememberInputs() {
    for (Entry& e : entries_) {
        // Inactive entries keep their dirty flag, so a request made while a controller is disabled
        // still counts once it is active.
        if (!e.controller->isActiveAndEnabled()) continue;
        e.inputs = {};
        e.controller->CollectInputs(e.inputs);
        e.dirty = false;
    }
}

}  // namespace varunel
