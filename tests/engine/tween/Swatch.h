#pragma once
// Test helper: the smallest component with a colour, standing in for images and texts.

#include "engine/core/Component.h"
#include "engine/tween/ColorTarget.h"

namespace varunel::testing {

class Swatch : public Component, public ColorTarget {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override {
        color = c;
        ++writes;
    }

    Color color = Color::White();
    int writes = 0;
};

}  // namespace varunel::testing
