#pragma once
// Fits the portrait UI to the screen's proportion. It sits on the root rectangle of the UI: on screens
// taller than 16:9 the design area grows in height to the screen's proportion; on wider ones it stays
// 1080 × 1920 and the cover bars hide the rest.
//
// The engine's canvas already maps design units to pixels, so the parent rectangle and the screen width
// here are measured in canvas units: the screen is the parent's width wide. The one-unit-short divisor
// makes the UI bleed a hair past the screen edge, so no seam shows there.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace varunel {

class CanvasFix : public Behaviour {
public:
    static constexpr float maxRate = 16.0f / 9.0f;

    std::vector<Handle<GameObject>> black;

    struct Fit {
        Vector2 size;
        float scale = 1;
    };
    // The rectangle size and uniform scale for a parent of `parentSize` on a screen `screenWidth` wide.
    static Fit Compute(Vector2 parentSize, float screenWidth);
    // Applies the fit to this object and shows the cover bars (once when created, again after a resize).
    void Apply();

protected:
    void Awake() override;
    // A desktop window can be resized at any time: fit again when the parent's size changed.
    void Update() override;

private:
    Vector2 fittedParent_{};
};

}  // namespace varunel
