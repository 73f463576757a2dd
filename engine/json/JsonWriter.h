#pragma once
// The compact JSON text of the save files: no whitespace; every character outside printable ASCII
// (0x20-0x7E) written as \uXXXX with upper-case hex digits, characters beyond the BMP as two escaped UTF-16
// halves; quote and backslash escaped with a backslash; a double written as the shortest text that reads back
// to the same value, with ".0" added when that text has neither a point nor an exponent.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace varunel {

// Thrown for a value the text cannot hold: a non-finite number, a string that is not valid UTF-8, a binary or
// discarded value, or nesting deeper than kMaxWriteDepth. The message says which and where.
class JsonWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Values nested deeper than this are refused rather than risk the stack.
inline constexpr int kMaxWriteDepth = 1024;

std::string WriteJson(const Json& value);
// Appends to `out`; on failure `out` may hold a partial text.
void AppendJson(const Json& value, std::string& out);

// The pieces, for writers that produce the same text without building a Json tree (the record mapper).
void AppendJsonString(std::string_view utf8, std::string& out);
void AppendJsonNumber(double value, std::string& out);
void AppendJsonNumber(std::int64_t value, std::string& out);
void AppendJsonNumber(std::uint64_t value, std::string& out);

}  // namespace varunel
