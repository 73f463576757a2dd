#pragma once
// One input event of a frame, as the backend reports it. Positions are in design units of the world's
// canvas (y up), already mapped from window pixels by the backend.

#include <string>

#include "engine/core/Math.h"

namespace varunel {

enum class InputEventType {
    PointerDown,
    PointerUp,
    PointerMove,
    Scroll,         // `delta` in design units
    TextInput,      // committed UTF-8 text in `text`
    TextEditing,    // IME composition in progress: `text`, cursor at code point `cursor`
    KeyDown,
    KeyUp,
    Quit,           // the window was asked to close
};

// The keys text editing and navigation need; everything else is Other.
enum class Key { Other, Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, Escape, Tab, A, C, V, X };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position{};
    Vector2 delta{};
    std::string text{};
    int cursor = 0;
    Key key = Key::Other;
    bool ctrl = false;
    bool shift = false;
    int pointerId = 0;
};

}  // namespace varunel
