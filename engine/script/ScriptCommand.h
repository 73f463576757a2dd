#pragma once
// One parsed line of an input script (see ScriptParser.h for the format).

#include <string>

#include "engine/core/InputEvent.h"
#include "engine/core/Math.h"

namespace varunel {

enum class ScriptCommandKind {
    Click,         // path
    Drag,          // path, delta
    Type,          // text
    KeyPress,      // key, ctrl, shift
    Wait,          // seconds
    Frames,        // frames
    Screenshot,    // file
    ExpectShown,   // path
    ExpectHidden,  // path
    ExpectText,    // text; or path + text when the first word names an object (decided when it runs)
};

// The word a script line starts with ("click", "expect text", ...), for messages.
const char* ToString(ScriptCommandKind kind);

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Frames;
    int line = 0;          // 1-based line of the script
    std::string path;      // object path; for ExpectText the first word of the argument
    std::string text;      // typed text, screenshot file; for ExpectText the whole argument
    std::string rest;      // ExpectText: the argument after its first word (empty when there is one word)
    Vector2 delta{};       // Drag, design units, y up
    double seconds = 0;    // Wait
    long frames = 0;       // Frames
    Key key = Key::Other;  // KeyPress
    bool ctrl = false;
    bool shift = false;
};

}  // namespace varunel
