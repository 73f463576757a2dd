/*
 * Turns Json trees and single values into compact ASCII text, appended to a caller's string.
 * Append walks a tree recursively and passes strings and numbers to the public AppendJson
 * functions, which can also be called directly and then give the same text. Failure is a thrown
 * JsonWriteError, and whatever was appended before it stays in the output.
 */
#include "engine/json/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace varunel {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscapedUnit(std::uint32_t unit, std::string& out) {
    const char text[6] = {'\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF],
                          kHex[unit & 0xF]};
    out.append(text, 6);
}

[[noreturn]] void BadUtf8(std::size_t at) {
    throw JsonWriteError("string is not valid UTF-8 at byte " + std::to_string(at));
}

// Decodes the multi-byte sequence starting at s[i] (whose lead byte is >= 0x80) and advances i past it.
std::uint32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length;
    std::uint32_t cp;
    std::uint32_t smallest;
    // The lead byte gives the length and the top bits of the code point. C0 and C1 could only
    // start overlong forms and F5 upwards would pass U+10FFFF, so they fall to the error branch
    // with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1Fu, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0Fu, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07u, smallest = 0x10000;
    } else {
        BadUtf8(i);
    }
    // Must come before the loop, which reads up to s[i + length - 1].
    if (i + length > s.size()) BadUtf8(i);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0u) != 0x80u) BadUtf8(i);
        // Each continuation byte adds six bits: E4 BD A0 goes from 0x4 to 0x13D to 0x4F60.
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // Refuses what the lead byte alone cannot rule out: overlong forms (E0 80 80 decodes to 0,
    // below 0x800), values past U+10FFFF and lone surrogates (ED A0 80 gives 0xD800).
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) BadUtf8(i);
    i += length;
    return cp;
}

// The root has depth 0 and each array or object adds one for its children, so the 1 in [[1]] is
// written at depth 2. A value at depth kMaxWriteDepth is still accepted.
void Append(const Json& value, std::string& out, int depth) {
    if (depth > kMaxWriteDepth) throw JsonWriteError("value nested deeper than " + std::to_string(kMaxWriteDepth));
    switch (value.type()) {
        case Json::value_t::null: out += "null"; return;
        case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
        // Signed and unsigned integers keep separate overloads, so the full 64-bit range of both
        // is written without passing through a double.
        case Json::value_t::number_integer: AppendJsonNumber(value.get<std::int64_t>(), out); return;
        case Json::value_t::number_unsigned: AppendJsonNumber(value.get<std::uint64_t>(), out); return;
        case Json::value_t::number_float: AppendJsonNumber(value.get<double>(), out); return;
        case Json::value_t::string: AppendJsonString(value.get_ref<const std::string&>(), out); return;
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& element : value) {
                if (!first) out += ',';
                first = false;
                Append(element, out, depth + 1);
            }
            out += ']';
            return;
        }
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) out += ',';
                first = false;
                AppendJsonString(key, out);
                out += ':';
                Append(member, out, depth + 1);
            }
            out += '}';
            return;
        }
        case Json::value_t::binary: throw JsonWriteError("binary values have no JSON text");
        case Json::value_t::discarded: throw JsonWriteError("a discarded value has no JSON text");
    }
    throw JsonWriteError("unknown JSON value kind");
}

}  // namespace

std::string WriteJson(const Json& value) {
    std::string out;
    Append(value, out, 0);
    return out;
}

void AppendJson(const Json& value, std::string& out) { Append(value, out, 0); }

void AppendJsonString(std::string_view s, std::string& out) {
    out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        // Copy the run of characters that need no escape in one go.
        std::size_t run = i;
        while (run < s.size()) {
            const auto c = static_cast<unsigned char>(s[run]);
            // Bytes from 0x80 up stop the run too, as they have to be decoded before they can be
            // escaped.
            if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') break;
            ++run;
        }
        out.append(s.data() + i, run - i);
        i = run;
        if (i == s.size()) break;

        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x80) {
            AppendEscapedUnit(c, out);
            ++i;
        } else {
            // Moves i past the whole sequence, so this branch has no increment of its own.
            const std::uint32_t cp = DecodeUtf8(s, i);
            if (cp <= 0xFFFF) {
                AppendEscapedUnit(cp, out);
            } else {
                const std::uint32_t v = cp - 0x10000;
                AppendEscapedUnit(0xD800 + (v >> 10), out);
                AppendEscapedUnit(0xDC00 + (v & 0x3FF), out);
            }
        }
    }
    out += '"';
}

void AppendJsonNumber(double value, std::string& out) {
    if (!std::isfinite(value)) throw JsonWriteError("number " + std::to_string(value) + " has no JSON text");
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) throw JsonWriteError("number could not be written");
    out.append(text, end);
    // A text with a point or exponent, such as 0.5 or 1e+30, is already recognisable as
    // fractional. Otherwise ".0" is added, so 3.0 is written "3.0" and parses back as a
    // floating-point value instead of an integer.
    for (const char* p = text; p != end; ++p)
        if (*p == '.' || *p == 'e' || *p == 'E') return;
    out += ".0";
}

void AppendJsonNumber(std::int64_t value, std::string& out) {
    // The longest 64-bit values take 20 characters, sign included, so the conversion always fits.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void AppendJsonNumber(std::uint64_t value, std::string& out) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

}  // namespace varunel
