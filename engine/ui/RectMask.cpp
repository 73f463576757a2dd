/*
 * Reads the clip rectangle from the transform on every call.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/RectTransform.h"

namespace varunel {

Rect RectMask::clipRect() const { return rectTransform().worldRect(); }

}  // namespace varunel
