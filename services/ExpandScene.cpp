#include "services/ExpandScene.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "services/ExpandGeometry.h"

namespace varunel::Expand {

std::vector<Handle<GameObject>> goList;

namespace {

// Below this product of lengths two vectors have no usable angle (the projection helpers use the same bound).
constexpr double kAngleThreshold = 1e-15;

void Collect(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i) Collect(*object.GetChild(i), out);
}

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vector2 Unit(Vector2 v) {
    const float len = Length(v);
    return len > 0 ? Vector2{v.x / len, v.y / len} : Vector2{};
}

}  // namespace

float GetClipLength(const Animator* anim, std::string_view clip) {
    if (anim == nullptr || clip.empty()) return 0;
    return anim->GetClipLength(clip);
}

std::vector<GameObject*> GetAllChild(GameObject& parent) {
    std::vector<GameObject*> list;
    Collect(parent, list);
    goList.clear();
    goList.reserve(list.size());
    for (GameObject* object : list) goList.emplace_back(*object);
    return list;
}

void SetAnimProgress(Animator* anim, std::string_view name, float progress) {
    if (anim == nullptr) return;
    anim->Play(name, 0, std::min(progress, 1.0f));
}

void SetUp(RectTransform& transform, Vector3 up) {
    const Vector2 direction = up.xy();
    const double lengths = static_cast<double>(Length(direction));  // |(0, 1)| is 1
    float degrees = 0;
    if (lengths >= kAngleThreshold) {
        const float cosine = std::clamp(direction.y / Length(direction), -1.0f, 1.0f);
        degrees = std::acos(cosine) * 180.0f / kPi;
    }
    // z of (0, 1, 0) × up is −up.x: a turn to the right is clockwise, a negative angle.
    if (-up.x < 0) degrees = -degrees;
    // The angle is a world angle: take away what the parents already turn.
    if (const GameObject* parent = transform.gameObject().parent()) {
        const Vector2 parentRight = parent->rectTransform().localToWorld().TransformVector({1, 0});
        degrees -= std::atan2(parentRight.y, parentRight.x) * 180.0f / kPi;
    }
    transform.localRotation = degrees;
}

Vector3 GetRelativePosition(const RectTransform& origin, Vector3 position) {
    const Affine2 toWorld = origin.localToWorld();
    const Vector2 right = Unit(toWorld.TransformVector({1, 0}));
    const Vector2 upAxis = Unit(toWorld.TransformVector({0, 1}));
    const Vector2 at = origin.position();
    const Vector3 d{position.x - at.x, position.y - at.y, position.z};
    return {d.x * right.x + d.y * right.y, d.x * upAxis.x + d.y * upAxis.y, d.z};
}

}  // namespace varunel::Expand
