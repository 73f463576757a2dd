#pragma once
// Puts a UI object at a rectangle of its parent, for tests that lay screens out by hand.

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace varunel::testing {

// Lower-left corner at (x, y) of the parent's lower-left corner.
inline void Place(GameObject& object, Rect rect) {
    RectTransform& rt = object.rectTransform();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = rect.min();
    rt.sizeDelta = rect.size();
}

}  // namespace varunel::testing
