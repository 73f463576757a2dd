#pragma once
// Where content sits in its box: nine places, in rows of three from the top. Text uses it for its lines,
// an input field for its caret, a layout group for children that do not fill it.

#include "engine/base/EnumNames.h"
#include "engine/core/Math.h"

namespace varunel {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// The place as a fraction of the room left over in the box, y up like design units: x is 0 at the left,
// 0.5 in the centre and 1 at the right; y is 0 at the bottom, 0.5 in the middle and 1 at the top.
Vector2 AlignmentFraction(TextAnchor anchor);

template <>
struct EnumNames<TextAnchor> {
    static constexpr const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                            "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};
static_assert(kEnumCount<TextAnchor> == static_cast<int>(TextAnchor::LowerRight) + 1);

}  // namespace varunel
