/*
 * Turns a request to animate a value into a PropertyTween and hands it to the TweenRunner of an
 * engine. Rectangle calls pair an accessor with the rectangle's game object and go through
 * StartOn, which needs an engine from EngineFor; the Float calls share StartFloat, since theirs
 * may also be the current engine. Both routes end in Launch, which a refused start does not reach.
 * KillTweensOf goes the other way, from a target to the runner of its world.
 */
#include "engine/tween/Tween.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"

namespace varunel {
namespace {

// Rectangle tweens are filed under the game object, not the rectangle, which is why the
// RectTransform overload of KillTweensOf has to pass on the object.
TweenTarget ObjectTarget(RectTransform& rect) { return {&rect.gameObject(), TweenTarget::Kind::GameObject}; }

// The object an owner lives on, and the owner as a tween target.
GameObject* OwnerObject(Object* owner, TweenTarget& target) {
    if (auto* object = dynamic_cast<GameObject*>(owner)) {
        target = {object, TweenTarget::Kind::GameObject};
        return object;
    }
    if (auto* component = dynamic_cast<Component*>(owner)) {
        target = {component, TweenTarget::Kind::Component};
        return &component->gameObject();
    }
    // Null, or an object of neither kind, gets Kind::None: the tween then counts as an app tween,
    // and no target's destruction stops it.
    target = {};
    return nullptr;
}

}  // namespace

Engine* Tween::EngineFor(const GameObject& object, const char* what) {
    Engine* engine = object.world().engine();
    if (engine == nullptr) {
        Log::Error(std::string(what) + " on '" + object.path() + "' is refused: its world has no engine to run tweens");
    }
    return engine;
}

TweenHandle Tween::Launch(Engine* engine, std::shared_ptr<RunningTween> tween) {
    return engine->GetSystem<TweenRunner>().Add(std::move(tween));
}

TweenHandle Tween::AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    return StartOn(rect.gameObject(), ObjectTarget(rect), detail::AnchoredPositionAccess{}, to, duration, "Tween::AnchorPos");
}

TweenHandle Tween::Position(RectTransform& rect, Vector2 worldTo, float duration) {
    return StartOn(rect.gameObject(), ObjectTarget(rect), detail::PositionAccess{}, worldTo, duration, "Tween::Position");
}

TweenHandle Tween::LocalPosition(RectTransform& rect, Vector3 to, float duration) {
    return StartOn(rect.gameObject(), ObjectTarget(rect), detail::LocalPositionAccess{}, to, duration,
                   "Tween::LocalPosition");
}

TweenHandle Tween::Scale(RectTransform& rect, Vector3 to, float duration) {
    return StartOn(rect.gameObject(), ObjectTarget(rect), detail::ScaleAccess{}, to, duration, "Tween::Scale");
}

TweenHandle Tween::Scale(RectTransform& rect, float to, float duration) {
    // z is read at the call, not when the delay ends: with localScale (1, 1, 2) and `to` 1.5 the
    // end value is (1.5, 1.5, 2), even if z changes during the delay.
    return Scale(rect, Vector3(to, to, rect.localScale.z), duration);
}

TweenHandle Tween::Size(RectTransform& rect, Vector2 to, float duration) {
    return StartOn(rect.gameObject(), ObjectTarget(rect), detail::SizeAccess{}, to, duration, "Tween::Size");
}

TweenHandle Tween::Rotation(RectTransform& rect, float degrees, float duration) {
    return StartOn(rect.gameObject(), ObjectTarget(rect), detail::RotationAccess{}, degrees, duration, "Tween::Rotation");
}

TweenHandle Tween::StartFloat(Object* owner, detail::FunctionAccess access, const float* from, float to,
                              float duration) {
    TweenTarget target;
    GameObject* object = OwnerObject(owner, target);
    Engine* engine = object != nullptr ? EngineFor(*object, "Tween::Float") : Engine::Current();
    if (engine == nullptr) {
        // With an owner, EngineFor has already logged the refusal; logging here as well would
        // report it twice.
        if (object == nullptr) Log::Error("Tween::Float without an owner is refused: there is no engine to run it");
        return {};
    }
    auto tween = std::make_shared<PropertyTween<float, detail::FunctionAccess>>(std::move(target), std::move(access), to, duration);
    // `from` points at the caller's own parameter, so it is read here and not kept. Null leaves
    // the start value to the getter once the delay is over.
    if (from != nullptr) tween->SetStart(*from);
    return Launch(engine, std::move(tween));
}

TweenHandle Tween::Float(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                         float duration) {
    return StartFloat(owner, detail::FunctionAccess{std::move(get), std::move(set)}, nullptr, to, duration);
}

TweenHandle Tween::Float(Object* owner, float from, float to, float duration, std::function<void(float)> set) {
    return StartFloat(owner, detail::FunctionAccess{nullptr, std::move(set)}, &from, to, duration);
}

int Tween::KillTweensOf(const Object& target, bool complete) {
    const GameObject* object = dynamic_cast<const GameObject*>(&target);
    // A component has no world of its own here, so its object is used to find the engine. The
    // match itself still uses `target` unchanged, so the object's own tweens are left alone.
    if (object == nullptr) {
        if (const auto* component = dynamic_cast<const Component*>(&target)) object = &component->gameObject();
    }
    Engine* engine = object != nullptr ? object->world().engine() : nullptr;
    TweenRunner* runner = engine != nullptr ? engine->FindSystem<TweenRunner>() : nullptr;
    return runner != nullptr ? runner->KillTweensOf(target, complete) : 0;
}

int Tween::KillTweensOf(const RectTransform& rect, bool complete) { return KillTweensOf(rect.gameObject(), complete); }

}  // namespace varunel
