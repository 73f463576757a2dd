#pragma once
// Starting value tweens. Each function reads nothing yet: the tween takes its start value from the
// property when its delay is over, in the first tween phase after the call (frame phase 4 of the next
// frame), and moves from there. Defaults: ease OutQuad, no delay, one pass, game time.
//
//     Tween::AnchorPos(rect, {0, 0}, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.1f).OnComplete([this] { ... });
//
// A tween belongs to its target (the rectangle's object, or the component) and dies with it, silently:
// once the target is destroyed or marked for destruction it stops without its callback. Tweens keep
// running while their target is inactive. The tween runs on the engine of the target's world; a start
// without an engine to run on is refused with an error and returns an empty handle.

#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Accessors.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/TweenHandle.h"

namespace varunel {

class Engine;

// A component whose colour tweens can drive.
template <class C>
concept ColoredComponent = std::derived_from<C, Component> && std::derived_from<C, ColorTarget>;

class Tween {
public:
    // ---- rectangles (the target is the rectangle's object)
    static TweenHandle AnchorPos(RectTransform& rect, Vector2 to, float duration);
    // The pivot's world position.
    static TweenHandle Position(RectTransform& rect, Vector2 worldTo, float duration);
    // Position in the parent's local space (relative to the parent's pivot).
    static TweenHandle LocalPosition(RectTransform& rect, Vector3 to, float duration);
    static TweenHandle Scale(RectTransform& rect, Vector3 to, float duration);
    // x and y to `to`, z kept at its value now.
    static TweenHandle Scale(RectTransform& rect, float to, float duration);
    // sizeDelta, which is the size itself for an unstretched rectangle.
    static TweenHandle Size(RectTransform& rect, Vector2 to, float duration);
    // Degrees about z, counter-clockwise.
    static TweenHandle Rotation(RectTransform& rect, float degrees, float duration);

    // ---- colour (the target is the component)
    template <ColoredComponent C>
    static TweenHandle Tint(C& target, Color to, float duration);
    template <ColoredComponent C>
    static TweenHandle Fade(C& target, float alpha, float duration);

    // ---- any float
    // Reads the start value with `get` when the delay is over. `owner` (may be null: an app tween on the
    // current engine) is the object or component the tween belongs to and dies with.
    static TweenHandle Float(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                             float duration);
    // From a fixed start value; `set` receives every value, the last one being exactly `to`.
    static TweenHandle Float(Object* owner, float from, float to, float duration, std::function<void(float)> set);

    // ---- killing
    // Kills (or completes, callbacks included) the running tweens whose target is exactly `target`; returns
    // how many. A rectangle's tweens belong to its object.
    static int KillTweensOf(const Object& target, bool complete = false);
    static int KillTweensOf(const RectTransform& rect, bool complete = false);

private:
    template <class V, class Access>
    static TweenHandle StartOn(GameObject& object, TweenTarget target, Access access, V to, float duration,
                               const char* what);
    static TweenHandle StartFloat(Object* owner, detail::FunctionAccess access, const float* from, float to,
                                  float duration);
    static TweenHandle Launch(Engine* engine, std::shared_ptr<RunningTween> tween);
    // The engine that runs tweens for `object`, or null after logging why `what` was refused.
    static Engine* EngineFor(const GameObject& object, const char* what);
};

// ---- templates

template <class V, class Access>
TweenHandle Tween::StartOn(GameObject& object, TweenTarget target, Access access, V to, float duration, const char* what) {
    Engine* engine = EngineFor(object, what);
    if (engine == nullptr) return {};
    return Launch(engine, std::make_shared<PropertyTween<V, Access>>(std::move(target), std::move(access), to, duration));
}

template <ColoredComponent C>
TweenHandle Tween::Tint(C& target, Color to, float duration) {
    return StartOn(target.gameObject(), TweenTarget{&target, TweenTarget::Kind::Component}, detail::ColorAccess<C>{}, to,
                   duration, "Tween::Tint");
}

template <ColoredComponent C>
TweenHandle Tween::Fade(C& target, float alpha, float duration) {
    return StartOn(target.gameObject(), TweenTarget{&target, TweenTarget::Kind::Component}, detail::AlphaAccess<C>{},
                   alpha, duration, "Tween::Fade");
}

}  // namespace varunel
