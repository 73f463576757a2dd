/*
 * Parses JSON text into a Json tree and reports failure through an empty result instead of an
 * exception. ParseJson first lets NestingDepth scan the raw text, so text that is too deep is
 * refused before a tree is built, and then hands the rest to the library parser, whose exceptions
 * end here.
 */
#include "engine/json/Json.h"

namespace varunel {
namespace {

// Nesting depth of the brackets outside strings; stops counting once `limit` is passed.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > limit) return deepest;
                }
                break;
            case ']':
            case '}':
                // Stops at zero, so stray closing brackets cannot offset openings that follow.
                // Mismatched pairs are left for the parser to report.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        if (error) *error = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

const char* JsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_float: return "a fractional number";
        // Signed and unsigned integers land here: 3 is "a number", 3.0 "a fractional number".
        default: return "a number";
    }
}

}  // namespace varunel
