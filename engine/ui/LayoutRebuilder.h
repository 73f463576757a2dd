#pragma once
// Runs the layout phase (frame phase 6): every layout controller (layout group, content-size fitter) whose
// inputs changed since its last layout, or that was marked dirty, has its tree laid out again, from the
// topmost controller of its chain of nested layout groups down. Made on first use by
// `engine.GetSystem<LayoutRebuilder>()`; every controller asks for it.
//
// A tree is laid out in two passes, all horizontal sizes and positions first (parents before children),
// then the vertical ones, so a text's height is asked for at the width it was just given.

#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/LayoutController.h"

namespace varunel {

class GameObject;
class RectTransform;

class LayoutRebuilder final : public EngineSystem {
public:
    explicit LayoutRebuilder(Engine& engine);
    ~LayoutRebuilder() override;
    LayoutRebuilder(const LayoutRebuilder&) = delete;
    LayoutRebuilder& operator=(const LayoutRebuilder&) = delete;

    // Lays out `rect`'s object and everything below it now, without waiting for the layout phase (after
    // moving children around in code, before reading sizes or positions back).
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Asks for a layout of the tree `rect` belongs to in this frame's layout phase (the next one when called
    // after it). Needed only for changes the rebuilder cannot see, which are none of the usual ones.
    static void MarkLayoutForRebuild(RectTransform& rect);

    // Trees laid out so far (tests check that unchanged layouts are left alone).
    int rebuildCount() const { return rebuildCount_; }

private:
    friend class LayoutController;

    struct Entry {
        LayoutController* controller;
        LayoutController::Inputs inputs;
        bool dirty = true;
    };

    void Add(LayoutController& controller);
    void Remove(LayoutController& controller);
    void MarkDirty(LayoutController& controller);
    void RunLayoutPhase();
    // Lays out the subtree of `root`.
    static void Rebuild(GameObject& root);
    // The topmost object of the chain of layout groups `object` is laid out by.
    static GameObject& LayoutRoot(GameObject& object);
    void RememberInputs();

    Engine& engine_;
    Subscription handler_;
    std::vector<Entry> entries_;
    int rebuildCount_ = 0;
};

}  // namespace varunel
