/*
 * Resizes the object along each constrained axis to the minimum or preferred size its content
 * reports. ApplyLayout does one axis per call, and CollectInputs lists the values its outcome
 * depends on.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

namespace varunel {

void ContentSizeFitter::ApplyLayout(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    const LayoutSizes s = LayoutUtility::GetSizes(gameObject(), axis);
    const float wanted = mode == FitMode::MinSize ? s.min : s.preferred;
    RectTransform& rt = rectTransform();
    Vector2 size = rt.size();
    float& along = axis == 0 ? size.x : size.y;
    // Leaves the rect untouched when it already fits, so rounding noise does not cause another
    // resize.
    if (std::abs(along - wanted) <= 1e-4f) return;
    along = wanted;
    rt.SetSize(size);
}

void ContentSizeFitter::CollectInputs(Inputs& out) {
    out.values.push_back(static_cast<float>(horizontalFit));
    out.values.push_back(static_cast<float>(verticalFit));
    const Vector2 size = rectTransform().size();
    for (int axis = 0; axis < 2; ++axis) {
        // ApplyLayout ignores an unconstrained axis, so its sizes are not inputs.
        if ((axis == 0 ? horizontalFit : verticalFit) == FitMode::Unconstrained) continue;
        const LayoutSizes s = LayoutUtility::GetSizes(gameObject(), axis);
        // The current size is included because a resize from elsewhere also calls for fitting
        // again.
        out.values.insert(out.values.end(), {s.min, s.preferred, axis == 0 ? size.x : size.y});
    }
}

}  // namespace varunel
