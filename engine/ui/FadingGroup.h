#pragma once
// Fades and locks a whole subtree: `alpha` multiplies the alpha of every graphic below (nested groups
// multiply), `interactable` false makes the widgets below ignore input, `blocksRaycasts` false lets
// pointers pass through the graphics below. A disabled group has no effect.

#include "engine/core/Behaviour.h"
#include "engine/tween/ColorTarget.h"

namespace varunel {

class GameObject;

class FadingGroup : public Behaviour, public ColorTarget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // When true, groups above this one are not applied to its subtree.
    bool ignoreParentGroups = false;

    // Tweens see the group as white with its alpha; SetColor takes only the alpha.
    Color GetColor() const override { return {1, 1, 1, alpha}; }
    void SetColor(Color c) override { alpha = c.a; }
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }

    // ---- what the groups around an object add up to (the object's own groups included)
    // The product of the enabled groups' alphas up to the first that ignores its parents.
    static float EffectiveAlpha(const GameObject& object);
    // False when any enabled group on the way up (until one that ignores its parents) is not interactable.
    static bool IsInteractable(const GameObject& object);
    // False when any enabled group on the way up (same rule) does not block raycasts.
    static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace varunel
