#pragma once
// Reading scene and prefab text: JSON with // and /* */ comments, which hand-written layouts need.

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace varunel {

// Parses a complete JSON text in which comments are allowed. On failure returns nothing and sets `error` to
// "invalid JSON at line L, column C: <reason>" (lines and columns count from 1; columns in bytes).
std::optional<Json> ParseJsonWithComments(std::string_view text, std::string& error);

// A short rendering of a value for messages: its JSON text, cut after a few dozen characters.
std::string DescribeJsonValue(const Json& value);

}  // namespace varunel
