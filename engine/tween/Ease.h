#pragma once
// Ease curves: how a tween's progress follows its time. Every curve maps 0 to 0 and 1 to 1 exactly; the
// Back and Elastic families leave the 0..1 range in between (OutBack overshoots its target and settles).

#include "engine/base/EnumNames.h"

namespace varunel {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The enumerators' names ("OutQuad"), as scene files write them.
template <>
struct EnumNames<Ease> {
    static constexpr const char* names[] = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack",
        "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce",
    };
};
static_assert(kEnumCount<Ease> == static_cast<int>(Ease::InOutBounce) + 1);

// Eased progress for a time fraction `t`; t is clamped to 0..1 first (NaN counts as 0).
float EaseValue(Ease ease, float t);

}  // namespace varunel
