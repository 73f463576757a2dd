#pragma once
// Something with a colour that tweens, tween players and animators can drive: images and texts implement
// it, and so does a fading group (whose "colour" is white with its group alpha). Implement it on a
// Component; the tween code finds it with GetComponent<ColorTarget>() or takes the component directly.

#include "engine/core/Math.h"

namespace varunel {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;

    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
    // Alpha tweens go through these; the defaults read and write the colour's alpha. Override them when
    // alpha lives elsewhere (a fading group) or when a colour write would do more work than needed.
    virtual float GetAlpha() const { return GetColor().a; }
    virtual void SetAlpha(float alpha) {
        Color c = GetColor();
        c.a = alpha;
        SetColor(c);
    }

protected:
    ColorTarget() = default;
    ColorTarget(const ColorTarget&) = default;
    ColorTarget& operator=(const ColorTarget&) = default;
};

}  // namespace varunel
