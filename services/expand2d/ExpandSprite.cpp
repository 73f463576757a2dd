/*
 * Works out where sprites appear in the world from their size, pivot and scale. The object's
 * centre is the plain mean of its renderers' centres, so a small piece weighs as much as a large
 * one, and every renderer counted adds two log lines.
 */
#include "services/expand2d/ExpandSprite.h"

#include <charconv>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"

namespace varunel::Expand {
namespace {

// The shortest digits that read back as the same float, so 0.5f gives "0.5". to_chars writes no
// terminating zero, hence the end taken from result.ptr.
std::string Shortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

Vector2 GetSpriteRenderCenter(const SpriteRenderer& renderer) {
    const Vector2 size = renderer.size();
    const Vector2 pivot = renderer.pivot();
    const float ppu = renderer.pixelsPerUnit();
    // The pivot is in pixels and is divided into units first: size 2, pivot 50 and 100 pixels per
    // unit give 1 - 0.5 = 0.5.
    const Vector2 offset{size.x * 0.5f - pivot.x / ppu, size.y * 0.5f - pivot.y / ppu};
    Log::Info("x" + Shortest(offset.x));
    Log::Info("y" + Shortest(offset.y));
    // The world scale as the product of the local scales up the tree (a mirror keeps its sign).
    Vector2 worldScale{1, 1};
    for (const GameObject* o = &renderer.gameObject(); o != nullptr; o = o->parent()) {
        worldScale = Vector2::Scale(worldScale, {o->rectTransform().localScale.x, o->rectTransform().localScale.y});
    }
    return renderer.rectTransform().position() + Vector2::Scale(offset, worldScale);
}

Vector2 GetObjectCenter(const GameObject& object) {
    Vector2 sum{};
    int count = 0;
    for (const SpriteRenderer* renderer : object.GetComponentsInChildren<SpriteRenderer>(false)) {
        if (!renderer->isActiveAndEnabled()) continue;
        sum += GetSpriteRenderCenter(*renderer);
        ++count;
    }
    // The test for zero keeps an object without visible sprites from dividing by 0.
    return count == 0 ? Vector2{} : sum / static_cast<float>(count);
}

}  // namespace varunel::Expand
