/*
 * Turns the text of an input script into a list of ScriptCommand values, or into one error for the
 * first bad line. ParseScript cuts the text into lines, trims them and hands those with content to
 * ParseLine, which picks a branch by the first word and checks the arguments before it fills the
 * command. The word helpers return views into the script text, so their results must not outlive
 * it; the commands hold their own strings. Whether a path names an object is not checked here, as
 * no engine is involved.
 */
#include "engine/script/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/text/Utf8.h"
#include "engine/script/Quoted.h"

namespace varunel {

namespace {

// Carriage return is not in this set, so ParseScript takes it off a line before trimming.
constexpr std::string_view kBlanks = " \t";

struct KeyName {
    const char* name;
    Key key;
};

// Serves both the lookup in KeyFromName and the list in error messages, so a key added here is
// accepted and listed together. Names are compared exactly, case included: "enter" is not found.
constexpr KeyName kKeyNames[] = {
    {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Left", Key::Left},   {"Right", Key::Right},
    {"Up", Key::Up},               {"Down", Key::Down},     {"Home", Key::Home},   {"End", Key::End},
    {"Enter", Key::Enter},         {"Escape", Key::Escape}, {"Tab", Key::Tab},     {"A", Key::A},
    {"C", Key::C},                 {"V", Key::V},           {"X", Key::X},
};

std::string_view Trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    // An empty or all-blank input gives an empty view; without this check substr would be called
    // with npos and throw.
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Splits off the first word; `rest` is what follows with its leading blanks removed.
std::string_view FirstWord(std::string_view s, std::string_view& rest) {
    const std::size_t end = s.find_first_of(kBlanks);
    // Expects no leading blanks, otherwise the first word would come out empty. A single word
    // leaves `rest` empty, which ParseLine reads as a missing argument.
    if (end == std::string_view::npos) {
        rest = {};
        return s;
    }
    rest = Trim(s.substr(end));
    return s.substr(0, end);
}

// The same from the end: the last word, with `before` holding the rest without its trailing blanks.
std::string_view LastWord(std::string_view s, std::string_view& before) {
    const std::size_t start = s.find_last_of(kBlanks);
    if (start == std::string_view::npos) {
        before = {};
        return s;
    }
    before = Trim(s.substr(0, start));
    return s.substr(start + 1);
}

// from_chars stops at the first character it cannot use, so "12px" is rejected by the `ptr != end`
// test. It also reads "inf" and "nan" as numbers, which is why the value must be finite as well. A
// number out of range is reported through `ec`.
std::optional<double> ParseNumber(std::string_view word) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (word.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "1.5" is rejected because reading stops at the dot. Negative numbers pass here; the caller
// excludes them.
std::optional<long> ParseWholeNumber(std::string_view word) {
    long value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (word.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool IsValidUtf8(std::string_view text) {
    // Decoding turns each malformed sequence into U+FFFD; a U+FFFD that was written as such survives the
    // round trip unchanged, a malformed one does not.
    return EncodeUtf8(DecodeUtf8(text)) == text;
}

std::string KnownKeys() {
    std::string known;
    for (const KeyName& k : kKeyNames) known += (known.empty() ? "" : ", ") + std::string(k.name);
    return known;
}

// Parses one non-blank, non-comment line; returns an error message (without the line number) or empty.
std::string ParseLine(std::string_view line, ScriptCommand& out) {
    std::string_view arg;
    const std::string_view word = FirstWord(line, arg);

    auto needs = [&](std::string_view what) { return std::string(word) + " needs " + std::string(what); };

    if (word == "click") {
        if (arg.empty()) return needs("an object path");
        out.kind = ScriptCommandKind::Click;
        out.path = arg;
        return {};
    }
    if (word == "drag") {
        std::string_view beforeDy, beforeDx;
        // The numbers are taken from the end so that the path may hold blanks: "Gallery/My Panel
        // 10 -20" gives dy "-20", then dx "10", and leaves "Gallery/My Panel" as the path.
        const std::string_view dyWord = LastWord(arg, beforeDy);
        const std::string_view dxWord = LastWord(beforeDy, beforeDx);
        // Testing what is left for the path covers every shortage of words: for "drag Panel 10"
        // the word "Panel" is taken as dx and nothing remains.
        if (beforeDx.empty()) return needs("an object path and two numbers: drag <path> <dx> <dy>");
        const auto dx = ParseNumber(dxWord);
        const auto dy = ParseNumber(dyWord);
        if (!dx || !dy) {
            return "drag needs <dx> <dy> as numbers of design units, got " + Quoted(dxWord) + " and " + Quoted(dyWord);
        }
        out.kind = ScriptCommandKind::Drag;
        out.path = beforeDx;
        out.delta = {static_cast<float>(*dx), static_cast<float>(*dy)};
        return {};
    }
    if (word == "type") {
        if (arg.empty()) return needs("text to type");
        // Checked while parsing, so a malformed line stops the script before its first command is
        // played.
        if (!IsValidUtf8(arg)) return "type: the text is not valid UTF-8";
        out.kind = ScriptCommandKind::Type;
        out.text = arg;
        return {};
    }
    if (word == "key") {
        if (arg.empty()) return needs("a key name (" + KnownKeys() + ")");
        std::string_view name = arg;
        bool ctrl = false, shift = false;
        // Strips modifiers in whatever order they come: "Ctrl+Shift+A" sets both flags and leaves
        // "A". "Ctrl+" alone leaves an empty name, which ends up as an unknown key below.
        for (;;) {
            if (name.starts_with("Ctrl+")) {
                ctrl = true;
                name.remove_prefix(5);
            } else if (name.starts_with("Shift+")) {
                shift = true;
                name.remove_prefix(6);
            } else {
                break;
            }
        }
        const Key key = KeyFromName(name);
        if (key == Key::Other) return "unknown key " + Quoted(name) + " (known: " + KnownKeys() + ")";
        out.kind = ScriptCommandKind::KeyPress;
        out.key = key;
        out.ctrl = ctrl;
        out.shift = shift;
        return {};
    }
    if (word == "wait") {
        // A missing argument needs no test of its own, since ParseNumber gives nothing for an
        // empty word.
        const auto seconds = ParseNumber(arg);
        if (!seconds || *seconds < 0) return "wait needs a number of seconds, 0 or more, got " + Quoted(arg);
        out.kind = ScriptCommandKind::Wait;
        out.seconds = *seconds;
        return {};
    }
    if (word == "frames") {
        const auto frames = ParseWholeNumber(arg);
        if (!frames || *frames < 0) return "frames needs a whole number of frames, 0 or more, got " + Quoted(arg);
        out.kind = ScriptCommandKind::Frames;
        out.frames = *frames;
        return {};
    }
    if (word == "screenshot") {
        if (arg.empty()) return needs("a file name");
        out.kind = ScriptCommandKind::Screenshot;
        out.text = arg;
        return {};
    }
    if (word == "expect") {
        std::string_view what;
        const std::string_view check = FirstWord(arg, what);
        if (check == "shown" || check == "hidden") {
            if (what.empty()) return "expect " + std::string(check) + " needs an object path";
            out.kind = check == "shown" ? ScriptCommandKind::ExpectShown : ScriptCommandKind::ExpectHidden;
            out.path = what;
            return {};
        }
        if (check == "text") {
            if (what.empty()) return "expect text needs the text to look for";
            std::string_view rest;
            out.kind = ScriptCommandKind::ExpectText;
            // Keeps both readings of the line, because only the run can tell whether the first
            // word is an object. "expect text Score 10 points" gives path "Score", rest "10
            // points" and text "Score 10 points".
            out.path = FirstWord(what, rest);
            out.rest = rest;
            out.text = what;
            return {};
        }
        return "expect needs shown, hidden or text, got " + Quoted(check);
    }
    return "unknown command " + Quoted(word) +
           " (known: click, drag, type, key, wait, frames, screenshot, expect shown, expect hidden, expect text)";
}

}  // namespace

const char* ToString(ScriptCommandKind kind) {
    switch (kind) {
        case ScriptCommandKind::Click: return "click";
        case ScriptCommandKind::Drag: return "drag";
        case ScriptCommandKind::Type: return "type";
        case ScriptCommandKind::KeyPress: return "key";
        case ScriptCommandKind::Wait: return "wait";
        case ScriptCommandKind::Frames: return "frames";
        case ScriptCommandKind::Screenshot: return "screenshot";
        case ScriptCommandKind::ExpectShown: return "expect shown";
        case ScriptCommandKind::ExpectHidden: return "expect hidden";
        case ScriptCommandKind::ExpectText: return "expect text";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

Key KeyFromName(std::string_view name) {
    for (const KeyName& k : kKeyNames) {
        if (name == k.name) return k.key;
    }
    return Key::Other;
}

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    int lineNumber = 0;
    std::size_t start = 0;
    // With `<=` the piece after a final newline is visited too, as an empty line that is skipped.
    // At the last line `end` is text.size(), so `start` becomes one more than that and the loop
    // ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines and comments are skipped, so numbers in messages match the
        // script as written.
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;

        ScriptCommand command;
        command.line = lineNumber;
        if (std::string error = ParseLine(line, command); !error.empty()) {
            // Drops the commands already parsed, so a caller cannot play the first half of a
            // broken script.
            result.commands.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
            result.reason = std::move(error);
            result.errorLine = lineNumber;
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace varunel
