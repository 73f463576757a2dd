#pragma once
// Accessors (see PropertyTween.h) for the properties that tweens and tween players drive: rectangle values
// of a GameObject target, colour and alpha of a component implementing ColorTarget, and any float behind
// a getter and a setter.

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/ColorTarget.h"

namespace varunel::detail {

inline RectTransform& RectOf(Object* target) { return static_cast<GameObject*>(target)->rectTransform(); }

struct AnchoredPositionAccess {
    Vector2 Get(Object* t) const { return RectOf(t).anchoredPosition; }
    void Set(Object* t, Vector2 v) const { RectOf(t).anchoredPosition = v; }
};

// The pivot's world position.
struct PositionAccess {
    Vector2 Get(Object* t) const { return RectOf(t).position(); }
    void Set(Object* t, Vector2 v) const { RectOf(t).SetPosition(v); }
};

struct LocalPositionAccess {
    Vector3 Get(Object* t) const { return RectOf(t).localPosition(); }
    void Set(Object* t, Vector3 v) const { RectOf(t).SetLocalPosition(v); }
};

struct ScaleAccess {
    Vector3 Get(Object* t) const { return RectOf(t).localScale; }
    void Set(Object* t, Vector3 v) const { RectOf(t).localScale = v; }
};

// sizeDelta (the size itself for an unstretched rectangle).
struct SizeAccess {
    Vector2 Get(Object* t) const { return RectOf(t).sizeDelta; }
    void Set(Object* t, Vector2 v) const { RectOf(t).sizeDelta = v; }
};

struct RotationAccess {
    float Get(Object* t) const { return RectOf(t).localRotation; }
    void Set(Object* t, float v) const { RectOf(t).localRotation = v; }
};

// C is the concrete component type, so no cast has to search the class hierarchy per step.
template <class C>
struct ColorAccess {
    Color Get(Object* t) const { return static_cast<const ColorTarget&>(static_cast<C&>(*t)).GetColor(); }
    void Set(Object* t, Color v) const { static_cast<ColorTarget&>(static_cast<C&>(*t)).SetColor(v); }
};

template <class C>
struct AlphaAccess {
    float Get(Object* t) const { return static_cast<const ColorTarget&>(static_cast<C&>(*t)).GetAlpha(); }
    void Set(Object* t, float v) const { static_cast<ColorTarget&>(static_cast<C&>(*t)).SetAlpha(v); }
};

struct FunctionAccess {
    std::function<float()> get;
    std::function<void(float)> set;
    float Get(Object*) const { return get ? get() : 0.0f; }
    void Set(Object*, float v) const {
        if (set) set(v);
    }
};

}  // namespace varunel::detail
