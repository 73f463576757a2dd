#pragma once
// One property a tween player drives: two values, an ease, and the part of the player's timeline it moves
// in. A plain record, so scene files can describe tracks field by field.

#include "engine/base/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace varunel {

class ColorTarget;
class GameObject;

enum class TweenProperty {
    AnchoredPosition,  // from/to
    LocalPosition,     // from/to: x and y in the parent's local space, z kept
    Position,          // from/to: the pivot's world position
    Scale,             // from/to: x and y, z kept
    Size,              // from/to: sizeDelta
    Rotation,          // fromValue/toValue: degrees about z
    Alpha,             // fromValue/toValue, through the object's ColorTarget
    Color,             // fromColor/toColor, through the object's ColorTarget
};
template <>
struct EnumNames<TweenProperty> {
    static constexpr const char* names[] = {"AnchoredPosition", "LocalPosition", "Position", "Scale",
                                            "Size",             "Rotation",      "Alpha",    "Color"};
};
static_assert(kEnumCount<TweenProperty> == static_cast<int>(TweenProperty::Color) + 1);

struct TweenTrack {
    TweenProperty property = TweenProperty::AnchoredPosition;
    Vector2 from{};
    Vector2 to{};
    float fromValue = 0;
    float toValue = 1;
    Color fromColor = Color::White();
    Color toColor = Color::White();
    Ease ease = Ease::Linear;
    // The track moves while the player's normalised time goes from `start` to `end`; it holds its from
    // value before and its to value after. `end` <= `start` makes it jump at `start`.
    float start = 0;
    float end = 1;

    // ---- pure
    // Eased progress (0 = from, 1 = to) at the player's normalised time `t`.
    float Progress(float t) const;
    Vector2 VectorAt(float t) const;
    float ValueAt(float t) const;
    Color ColorAt(float t) const;
    bool UsesColor() const { return property == TweenProperty::Alpha || property == TweenProperty::Color; }

    // Writes the value at the player's normalised time `t` onto `object`; `colour` (may be null, and then
    // colour and alpha tracks write nothing) is the object's colour for Alpha and Color tracks.
    void Apply(GameObject& object, ColorTarget* colour, float t) const;
};

}  // namespace varunel
