#pragma once
// What an object asks of a layout on one axis (0 horizontal, 1 vertical): the least it can take, the size
// it would like, and its share of any space left over. The sources, in order: its LayoutGroup (from its
// children), else its Text (preferred width unwrapped, preferred height wrapped to its current width), else
// nothing (all 0); then a LayoutElement on it overrides what it sets. Inactive objects and objects whose
// LayoutElement ignores layout take no part in layouts.

namespace varunel {

class GameObject;

struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
    friend bool operator==(const LayoutSizes&, const LayoutSizes&) = default;
};

namespace LayoutUtility {

LayoutSizes GetSizes(GameObject& object, int axis);
// True for objects a parent's layout group skips.
bool IgnoresLayout(const GameObject& object);

}  // namespace LayoutUtility

}  // namespace varunel
