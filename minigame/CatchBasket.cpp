/*
 * Turns the frame's input events into basket positions, then adds the steady movement of a held
 * arrow key. Pointer, key step and held key all go through MoveTo, which clamps x and keeps the
 * height.
 */
#include "minigame/CatchBasket.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace varunel {

void CatchBasket::MoveTo(float x) {
    RectTransform& rect = rectTransform();
    const Vector2 p = rect.position();
    rect.SetPosition({std::clamp(x, minX, maxX), p.y});
}

void CatchBasket::Update() {
    Engine* engine = gameObject().world().engine();
    if (engine == nullptr) return;
    for (const InputEvent& e : engine->inputEvents()) {
        switch (e.type) {
            case InputEventType::PointerDown:
                pressed_ = true;
                MoveTo(e.position.x);
                break;
            case InputEventType::PointerMove:
                if (pressed_) MoveTo(e.position.x);
                break;
            case InputEventType::PointerUp: pressed_ = false; break;
            case InputEventType::KeyDown:
                if (e.key == Key::Left || e.key == Key::Right) {
                    // The latest arrow pressed wins, replacing the other direction.
                    held_ = e.key == Key::Left ? -1 : 1;
                    MoveTo(rectTransform().position().x + static_cast<float>(held_) * keyStep);
                }
                break;
            case InputEventType::KeyUp:
                // Releasing an arrow stops the basket if that direction is the current one: hold
                // Left, press Right, release Left, and it still moves right.
                if ((e.key == Key::Left && held_ < 0) || (e.key == Key::Right && held_ > 0)) held_ = 0;
                break;
            default: break;
        }
    }
    if (held_ != 0) MoveTo(rectTransform().position().x + static_cast<float>(held_) * speed * Time::deltaTime());
}

// A release that happens while disabled would go unseen, leaving the basket moving or following on
// return.
void CatchBasket::OnDisable() {
    pressed_ = false;
    held_ = 0;
}

}  // namespace varunel
