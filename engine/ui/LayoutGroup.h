#pragma once
// Places the active children of its object in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), in sibling order, inside `padding`, with `spacing` between them.
//   - childControlWidth/Height: the group sets the children's sizes on that axis from what they ask
//     (LayoutUtility: their own groups, texts, LayoutElements); otherwise their sizes are kept.
//   - childForceExpandWidth/Height: the children share out the space left over on that axis (a controlled
//     child grows, an uncontrolled one gets a larger cell and sits in it by childAlignment).
//   - childAlignment: where the children sit when they do not fill the space.
// When the row is too short for every preferred size, controlled children shrink toward their minimums.
// Children keep their anchors; only their size (through sizeDelta) and position are written, and only
// when they change. A child's scale is not counted (a pressed button does not move its neighbours).

#include <vector>

#include "engine/text/TextAnchor.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutUtility.h"

namespace varunel {

class GameObject;

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    bool vertical() const { return vertical_; }
    // What the group asks of its own parent (padding, children and spacing) on an axis.
    LayoutSizes CalculateSizes(int axis) const;
    // The children that take part: active ones not ignoring layout, in sibling order.
    std::vector<GameObject*> LayoutChildren() const;

    void ApplyLayout(int axis) override;
    void CollectInputs(Inputs& out) override;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    // What one child asks on an axis, after this group's control and expand settings.
    LayoutSizes ChildSizes(GameObject& child, int axis) const;
    // Sizes (when `size` >= 0) and places a child with its near edge `offset` from the near edge of this
    // rectangle (left for x, top for y).
    void PlaceChild(GameObject& child, int axis, float offset, float size) const;
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    float PaddingAlong(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }
    // 0 at the near edge (left, top), 1 at the far one.
    float AlignmentAlong(int axis) const;

    bool vertical_;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace varunel
