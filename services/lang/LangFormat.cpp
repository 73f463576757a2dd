/*
 * Builds the result in one pass from left to right, copying plain characters and replacing
 * numbered placeholders. Faults do not stop the pass: they are gathered along the way and logged
 * together at the end. Inserted arguments are not scanned again, so braces inside them stay
 * literal.
 */
#include "services/lang/LangFormat.h"

#include <cstddef>

#include "engine/base/Log.h"

namespace varunel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatLangText(const std::string& text, const std::vector<std::string>& args, const std::string& key) {
    std::string out;
    out.reserve(text.size() + 16);
    std::string faults;  // what was wrong, gathered into one log line
    auto fault = [&faults](const std::string& what) { faults += (faults.empty() ? "" : ", ") + what; };

    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '}') {
            // Doubled braces are taken as pairs before placeholders are considered, so "{{0}}"
            // comes out as "{0}" whatever the arguments are.
            if (i + 1 < n && text[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                fault("a stray \"}\"");
                out += '}';
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && text[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // "{" digits "}" is a placeholder; anything else is written back as it stands.
        std::size_t end = i + 1;
        while (end < n && IsDigit(text[end])) ++end;
        // The three tests turn away "{}" (no digits), "{12" at the end of the text, and "{1a}"
        // (another character after the digits).
        const bool wellFormed = end > i + 1 && end < n && text[end] == '}';
        if (!wellFormed) {
            fault("a stray \"{\"");
            out += '{';
            // Steps over the brace alone so that what follows is still examined: "{a}" is kept as
            // written but reports two faults, one for each brace.
            ++i;
            continue;
        }
        const std::string placeholder = text.substr(i, end + 1 - i);
        // Digits beyond any argument count are simply out of range; no need to parse past that.
        const std::string digits = text.substr(i + 1, end - i - 1);
        // Starts out of range, so a run of more than six digits falls through to the fault branch.
        // Six digits reach at most 999999, which std::stoul converts without throwing.
        std::size_t index = args.size();
        if (digits.size() <= 6) index = static_cast<std::size_t>(std::stoul(digits));
        if (index < args.size()) {
            out += args[index];
        } else {
            fault("placeholder " + placeholder + " but only " + std::to_string(args.size()) + " argument" +
                  (args.size() == 1 ? "" : "s"));
            out += placeholder;
        }
        i = end + 1;
    }
    if (!faults.empty()) Log::Error("MutilangManager: text of key \"" + key + "\" has " + faults + "; left as written");
    return out;
}

}  // namespace varunel
