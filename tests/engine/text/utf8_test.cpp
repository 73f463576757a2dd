/*
 * Decodes and encodes small strings, well-formed and malformed, and compares them with exact
 * results. Bad input is never dropped or rejected in these cases: it turns into U+FFFD in both
 * directions.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace varunel {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8, DecodesValidAndReplacesEachMalformedSequence) {
    // A malformed sequence gives one replacement, not one per byte: C0 AF yields one, while FE FF
    // are two separate bad bytes. In E4 E4 B8 AD the second lead byte must start afresh. The NUL
    // case passes its length, as a plain literal would end at the zero.
    const DecodeCase cases[] = {
        {"ascii", "ab", U"ab"},
        {"two three four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", U"\u00E9\u4E2D\U0001F600"},
        {"stray continuation", "a\x80" "b", U"a\uFFFD" "b"},
        {"truncated at end", "a\xE4\xB8", U"a\uFFFD"},
        {"truncated before ascii", "\xE4\xB8" "c", U"\uFFFD" "c"},
        {"truncated before lead", "\xE4\xE4\xB8\xAD", U"\uFFFD\u4E2D"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"invalid lead bytes", "\xFE\xFF", U"\uFFFD\uFFFD"},
        {"nul kept", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
}

TEST(Utf8, EncodeRoundTripsAndReplacesUnencodable) {
    const std::u32string text = U"x\u00E9\u4E2D\U0001F600\u207A";
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
    // EF BF BD is U+FFFD in UTF-8.
    EXPECT_EQ(EncodeUtf8(std::u32string(1, char32_t{0xD800})), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace varunel
