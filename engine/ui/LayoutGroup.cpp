/*
 * Measures and places a group's children, one axis at a time. CalculateSizes folds the children's
 * requests into one, which a parent group reads through LayoutUtility and which ApplyLayout reads
 * again to decide whether the row shrinks, grows or is only aligned. PlaceChild then does the
 * writing, while CollectInputs gathers settings, own size and the children's requests for the
 * rebuilder to compare.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace varunel {

namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The tolerance is absolute up to magnitude 1 and relative above it: 0.0001 near 0.5, but 0.1 near
// 1000.
bool Near(float a, float b) { return std::abs(a - b) <= 1e-4f * std::max(1.0f, std::max(std::abs(a), std::abs(b))); }

}  // namespace

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
    std::vector<GameObject*> out;
    const GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        GameObject* child = self.GetChild(i);
        if (!LayoutUtility::IgnoresLayout(*child)) out.push_back(child);
    }
    return out;
}

float LayoutGroup::AlignmentAlong(int axis) const {
    const Vector2 align = AlignmentFraction(childAlignment);
    return axis == 0 ? align.x : 1 - align.y;  // y is placed from the top edge down
}

// An uncontrolled child reports its current size as both minimum and preferred, so shrinking the
// row cannot touch it. Force-expand raises the flexible share to at least 1 and keeps a larger
// one.
LayoutSizes LayoutGroup::ChildSizes(GameObject& child, int axis) const {
    LayoutSizes s;
    if (Controls(axis)) {
        s = LayoutUtility::GetSizes(child, axis);
    } else {
        s.min = s.preferred = Along(child.rectTransform().size(), axis);
        s.flexible = 0;
    }
    if (Expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes LayoutGroup::CalculateSizes(int axis) const {
    // True when `axis` is the one the children are lined up on: 1 for a column, 0 for a row. Sizes
    // add up along it; across it the largest child decides.
    const bool along = (axis == 1) == vertical_;
    const float pad = PaddingAlong(axis);
    LayoutSizes total;
    int count = 0;
    for (GameObject* child : LayoutChildren()) {
        const LayoutSizes s = ChildSizes(*child, axis);
        if (along) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
        ++count;
    }
    const float gaps = along && count > 1 ? spacing * static_cast<float>(count - 1) : 0;
    total.min += pad + gaps;
    // Preferred never ends below the minimum. With padding 20 in total, spacing 10 and two
    // children asking 50 to 80 and 30 to 30, the minimum is 110 and the preferred size 140.
    total.preferred = std::max(total.preferred + pad + gaps, total.min);
    return total;
}

void LayoutGroup::ApplyLayout(int axis) {
    const std::vector<GameObject*> children = LayoutChildren();
    if (children.empty()) return;
    const float size = Along(rectTransform().size(), axis);
    const float nearPad = axis == 0 ? padding.left : padding.top;
    const float align = AlignmentAlong(axis);
    const bool control = Controls(axis);

    if ((axis == 1) != vertical_) {
        // Across the row: each child on its own within the padded space.
        const float inner = size - PaddingAlong(axis);
        for (GameObject* child : children) {
            const LayoutSizes s = ChildSizes(*child, axis);
            // With 100 inside and a child asking 20 to 60, the child gets 60, or 100 if it is
            // flexible; with 10 inside it still gets 20 and overhangs. The inner max keeps the
            // upper bound from dropping below the lower one, which std::clamp requires.
            const float wanted = control ? std::clamp(inner, s.min, s.flexible > 0 ? std::max(inner, s.min) : s.preferred)
                                         : Along(child->rectTransform().size(), axis);
            PlaceChild(*child, axis, nearPad + (inner - wanted) * align, control ? wanted : -1);
        }
        return;
    }

    // Along the row.
    const LayoutSizes total = CalculateSizes(axis);
    float shrink = 1;        // 0: every controlled child at its minimum, 1: at its preferred size
    float perFlexible = 0;   // space added per unit of flexibility
    float offset = nearPad;
    if (size < total.preferred) {
        // For a minimum of 110 and a preferred size of 140, a size of 125 gives 0.5, so a child
        // asking 50 to 80 gets 65. Below 110 the factor stays 0 and the row runs past its space.
        // The test avoids dividing by zero when both totals are equal.
        shrink = total.preferred > total.min ? std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f) : 0;
    } else if (total.flexible > 0) {
        // Spare space goes out by share: 60 left over with shares 1 and 2 gives 20 per unit, so
        // the children's cells grow by 20 and 40.
        perFlexible = (size - total.preferred) / total.flexible;
    } else {
        // No child can grow here, so the row moves as a block: 60 spare at alignment 0.5 shifts it
        // by 30.
        offset += (size - total.preferred) * align;
    }
    for (GameObject* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        const float cell = s.min + (s.preferred - s.min) * shrink + s.flexible * perFlexible;
        if (control) {
            PlaceChild(*child, axis, offset, cell);
        } else {
            const float own = Along(child->rectTransform().size(), axis);
            PlaceChild(*child, axis, offset + (cell - own) * align, -1);
        }
        offset += cell + spacing;
    }
}

// The size is written first because the position depends on the resulting size and the pivot. A
// negative `size` leaves the child's size alone.
void LayoutGroup::PlaceChild(GameObject& child, int axis, float offset, float size) const {
    RectTransform& rt = child.rectTransform();
    if (size >= 0) {
        Vector2 now = rt.size();
        if (!Near(Along(now, axis), size)) {
            (axis == 0 ? now.x : now.y) = size;
            rt.SetSize(now);
        }
    }
    const float placed = Along(rt.size(), axis);
    const Rect area = rectTransform().rect();
    Vector3 position = rt.localPosition();
    if (axis == 0) {
        const float x = area.x + offset + placed * rt.pivot.x;
        if (Near(position.x, x)) return;
        position.x = x;
    } else {
        // The offset runs down from the top edge while y runs up. With area.y -50, height 100,
        // offset 10, a child 20 high and pivot 0.5, y is 50 - 10 - 10 = 30.
        const float y = area.y + area.height - offset - placed * (1 - rt.pivot.y);
        if (Near(position.y, y)) return;
        position.y = y;
    }
    rt.SetLocalPosition(position);
}

void LayoutGroup::CollectInputs(Inputs& out) {
    out.values.insert(out.values.end(), {padding.left, padding.right, padding.top, padding.bottom, spacing,
                                         static_cast<float>(childAlignment), childControlWidth ? 1.0f : 0.0f,
                                         childControlHeight ? 1.0f : 0.0f, childForceExpandWidth ? 1.0f : 0.0f,
                                         childForceExpandHeight ? 1.0f : 0.0f});
    const Vector2 own = rectTransform().size();
    out.values.insert(out.values.end(), {own.x, own.y});
    for (GameObject* child : LayoutChildren()) {
        // Two children with equal values can swap places without changing `values`; the pointers,
        // kept in sibling order, show the difference.
        out.objects.push_back(child);
        const RectTransform& rt = child->rectTransform();
        out.values.insert(out.values.end(), {rt.pivot.x, rt.pivot.y, rt.anchorMin.x, rt.anchorMin.y, rt.anchorMax.x,
                                             rt.anchorMax.y});
        for (int axis = 0; axis < 2; ++axis) {
            const LayoutSizes s = ChildSizes(*child, axis);
            out.values.insert(out.values.end(), {s.min, s.preferred, s.flexible});
        }
    }
}

}  // namespace varunel
