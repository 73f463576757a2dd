#pragma once
// The input-script format: one command per line; blank lines and lines whose first non-blank character is
// `#` are skipped (a `#` further on is text, so colours and hashes can be typed and expected). Words are
// separated by spaces or tabs; trailing blanks are dropped.
//
//   click <path>                 press and release at the centre of the object's rectangle
//   drag <path> <dx> <dy>        press at its centre, move by (dx, dy) design units (y up), release
//   type <text>                  the rest of the line as committed text input (UTF-8) to the focused field
//   key [Ctrl+][Shift+]<name>    Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, Escape, Tab,
//                                A, C, V, X
//   wait <seconds>               that many seconds of frames at the run's step
//   frames <n>                   n frames
//   screenshot <file>            the last drawn frame as PNG, relative to the run's output folder
//   expect shown <path>          active in the hierarchy and not fully transparent
//   expect hidden <path>         the object exists and is not shown
//   expect text <substring>      some text shown on screen contains it
//   expect text <path> <substring>   the text of that object (or the first enabled one below it) contains it
//
// Paths are object paths from the top level ("Gallery/Panel/ClickButton"); in `drag` the last two words
// are the numbers, so a path may hold spaces. Whether `expect text A B` names an object A is decided when
// it runs: when no object has that path the whole argument is the substring.

#include <string>
#include <string_view>
#include <vector>

#include "engine/script/ScriptCommand.h"

namespace varunel {

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;   // "line 4: <reason>" for the first bad line; empty when every line parsed
    std::string reason;  // the same without the line number
    int errorLine = 0;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Parses a whole script; stops at the first bad line (no commands are returned then).
ScriptParseResult ParseScript(std::string_view text);

// A key name as scripts spell it ("Backspace"), or Key::Other when unknown.
Key KeyFromName(std::string_view name);

}  // namespace varunel
