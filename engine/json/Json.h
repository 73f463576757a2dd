#pragma once
// The game's JSON value: order-preserving, so records and save files keep their members in writing order.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace varunel {

using Json = nlohmann::ordered_json;

// Deepest nesting ParseJson accepts. The game's data nests a few levels; deeper text is damage, and
// refusing it keeps every later copy, comparison and write of a parsed value far from the stack's limit.
inline constexpr int kMaxJsonDepth = 256;

// Parses one complete JSON text; a UTF-8 byte-order mark in front is skipped. Returns nothing for malformed
// text, invalid UTF-8, numbers beyond a double's range and nesting deeper than kMaxJsonDepth; `error`, when
// given, then receives the reason (with the byte position where the parser has one).
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// What kind of value `value` is, for messages: "null", "an object", "an array", "a string", "a boolean",
// "a fractional number" or "a number".
const char* JsonKindName(const Json& value);

}  // namespace varunel
