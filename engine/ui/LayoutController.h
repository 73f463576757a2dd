#pragma once
// The base of components that size or place rectangles (layout groups, content-size fitters). They register
// with the engine's LayoutRebuilder, which lays them out in the layout phase (frame phase 6) whenever what
// they are computed from has changed since their last layout: their settings, their rectangle, the set and
// order of children, and the sizes those children ask for. Moving a child by hand or by a tween is not such
// a change, so an animation inside a layout is left alone until something else asks for a layout.

#include <vector>

#include "engine/core/Behaviour.h"

namespace varunel {

class LayoutRebuilder;

class LayoutController : public Behaviour {
public:
    ~LayoutController() override;

    // Everything the layout is computed from, to compare with the state at the last layout.
    struct Inputs {
        std::vector<float> values;
        std::vector<const void*> objects;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    // Writes this controller's part of the layout along one axis (0 horizontal, 1 vertical). The rebuilder
    // calls it for every controller of a tree, parents first, the horizontal axis before the vertical one.
    virtual void ApplyLayout(int axis) = 0;
    virtual void CollectInputs(Inputs& out) = 0;

    // Asks for a layout of this controller's tree in the next layout phase.
    void SetLayoutDirty();

protected:
    LayoutController();
    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override { SetLayoutDirty(); }
    void OnTransformChildrenChanged() override { SetLayoutDirty(); }

private:
    LayoutRebuilder* rebuilder_ = nullptr;
};

}  // namespace varunel
