/*
 * Keeps a canvas 1080 units wide centred on its parent, or on the world's canvas when it has none.
 * Apply remembers the size it fitted, and Update compares against that each frame to refit only
 * after a change.
 */
#include "game/CanvasFix.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace varunel {

CanvasFix::Fit CanvasFix::Compute(Vector2 parentSize, float screenWidth) {
    const float w = parentSize.x;
    const float h = parentSize.y;
    Fit fit;
    if (w <= 0 || h <= 0 || screenWidth <= 1) return Fit{{1080, 1920}, 1};
    // The height never falls below maxRate times 1080. For a 1080 by 2400 parent not under
    // maxRate, the height is 2400 and the scale 1080/1079, a touch over 1.
    const float a = (h / w < maxRate) ? maxRate * 1080.0f : h * 1080.0f / w;
    fit.size = {1080, a};
    fit.scale = 1.0f / (a / h) / ((screenWidth - 1.0f) / 1080.0f);
    return fit;
}

void CanvasFix::Awake() { Apply(); }

void CanvasFix::Update() {
    GameObject* parent = gameObject().parent();
    const Vector2 parentSize = parent != nullptr ? parent->rectTransform().size() : gameObject().world().canvasSize();
    if (parentSize.x != fittedParent_.x || parentSize.y != fittedParent_.y) Apply();
}

void CanvasFix::Apply() {
    RectTransform& rect = gameObject().rectTransform();
    GameObject* parent = gameObject().parent();
    const Vector2 parentSize = parent != nullptr ? parent->rectTransform().size() : gameObject().world().canvasSize();
    fittedParent_ = parentSize;
    const Fit fit = Compute(parentSize, parentSize.x);
    // Centred on the parent: its local origin, as a canvas whose pivot is its centre has it.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = fit.size;
    rect.localScale = {fit.scale, fit.scale, fit.scale};
    for (Handle<GameObject>& bar : black)
        if (GameObject* o = bar.Get()) o->SetActive(true);
}

}  // namespace varunel
