#pragma once
// What a widget hears about one pointer (a mouse button or a finger) while the event system routes it.

#include "engine/core/Math.h"

namespace varunel {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};       // now, world design units
    Vector2 pressPosition{};  // where it went down
    Vector2 delta{};          // movement since the previous event of this pointer
    // The object of the topmost graphic under the pointer when it went down (null over nothing).
    GameObject* pressHit = nullptr;
};

}  // namespace varunel
