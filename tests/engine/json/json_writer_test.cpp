/*
 * Checks the writer and the strict parser that reads its text. WriteJson gives compact, pure ASCII
 * text, and throws JsonWriteError for a value it can't express. ParseJson returns an empty
 * optional with a message instead of throwing. The middle tests join the two and demand that
 * values come back unchanged, doubles to the last bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/json/Json.h"
#include "engine/json/JsonWriter.h"

namespace varunel {
namespace {

struct WriteCase {
    const char* what;
    Json value;
    const char* text;
};

TEST(JsonWriter, WritesTheSaveFileForm) {
    // Doubles take the shortest text that reads back the same: near 1734567890123 they lie 1/4096
    // apart, so .4567 is stored as about .45679 and .4568 is enough. Characters beyond U+FFFF
    // become two escapes: U+1F600 less 0x10000 is 0xF600, whose upper ten bits give D83D and lower
    // ten DE00.
    const WriteCase cases[] = {
        {"null", Json(nullptr), "null"},
        {"booleans", Json::array({true, false}), "[true,false]"},
        {"integers", Json::array({0, -5, 2147483648LL}), "[0,-5,2147483648]"},
        {"largest unsigned", Json(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {"whole double gets .0", Json(1.0), "1.0"},
        {"hundred", Json(100.0), "100.0"},
        {"negative zero", Json(-0.0), "-0.0"},
        {"fraction", Json(0.1), "0.1"},
        {"exponent needs no .0", Json(1e20), "1e+20"},
        {"small exponent", Json(1.5e-7), "1.5e-07"},
        {"time stamp", Json(1734567890123.4567), "1734567890123.4568"},
        {"quote and backslash", Json("a\"b\\c/d"), R"("a\"b\\c/d")"},
        {"controls", Json("\n\t\x01"), R"("\u000A\u0009\u0001")"},
        {"delete is outside printable ASCII", Json("\x7F"), R"("\u007F")"},
        {"Chinese", Json("语文"), R"("\u8BED\u6587")"},
        {"beyond the BMP as two halves", Json("\xF0\x9F\x98\x80"), R"("\uD83D\uDE00")"},
        {"two-byte sequence", Json("\xC3\xA9"), R"("\u00E9")"},
        {"object keeps order, no whitespace", Json::parse(R"({"b" : 1, "a" : [ 1 , {"c":null} ]})"),
         R"({"b":1,"a":[1,{"c":null}]})"},
        {"Chinese key", Json::parse(R"({"语文":"x"})"), R"({"\u8BED\u6587":"x"})"},
        {"empty containers", Json::parse(R"({"a":[],"b":{}})"), R"({"a":[],"b":{}})"},
    };
    for (const WriteCase& c : cases) EXPECT_EQ(WriteJson(c.value), c.text) << c.what;
}

TEST(JsonWriter, RefusesWhatTheTextCannotHold) {
    // A Json string can hold any bytes, so the writer has to check UTF-8 itself, in keys too. The
    // overlong pair C0 80 would decode to zero, ED A0 80 to the surrogate U+D800, and F4 90 80 80
    // to U+110000, one past the last code point.
    const std::pair<const char*, Json> cases[] = {
        {"not a number", Json(std::nan(""))},
        {"infinity", Json::array({1, std::numeric_limits<double>::infinity()})},
        {"stray continuation byte", Json(std::string("ab\x80"))},
        {"invalid lead byte", Json(std::string("\xFF"))},
        {"cut-short sequence", Json(std::string("\xE8\xAF"))},
        {"overlong form", Json(std::string("\xC0\x80"))},
        {"encoded surrogate", Json(std::string("\xED\xA0\x80"))},
        {"beyond U+10FFFF", Json(std::string("\xF4\x90\x80\x80"))},
        {"bad key", Json::object({{std::string("k\xFF"), 1}})},
        {"binary", Json::binary({1, 2})},
    };
    for (const auto& [what, value] : cases) EXPECT_THROW(WriteJson(value), JsonWriteError) << what;
}

TEST(JsonWriter, NamesTheByteOfBadUtf8) {
    try {
        WriteJson(Json(std::string("abc\xFF")));
        FAIL() << "no error";
    } catch (const JsonWriteError& e) {
        // The offset counts from zero: "abc" fills bytes 0 to 2.
        EXPECT_NE(std::strstr(e.what(), "byte 3"), nullptr) << e.what();
    }
}

TEST(JsonWriter, DoublesReadBackBitForBit) {
    // A fixed seed makes a failure repeatable. Raw bit patterns spread over the whole exponent
    // range, which picking from a numeric interval would not.
    std::mt19937_64 bits(12345);
    for (int i = 0; i < 20000; ++i) {
        double value;
        // Draws again on infinity or NaN, which the writer refuses.
        do {
            const std::uint64_t raw = bits();
            std::memcpy(&value, &raw, sizeof value);
        } while (!std::isfinite(value));
        const std::string text = WriteJson(Json(value));
        const std::optional<Json> back = ParseJson(text);
        ASSERT_TRUE(back.has_value()) << text;
        // A whole double has to keep its ".0" or exponent, or it would come back as an integer.
        ASSERT_TRUE(back->is_number_float()) << text;
        // Comparing bytes tells −0.0 from 0.0, which == would call equal.
        ASSERT_EQ(std::memcmp(&value, &back->get_ref<const double&>(), sizeof value), 0) << text;
    }
}

TEST(JsonWriter, TextParsesBackToTheSameValue) {
    const Json value = Json::parse(R"({"名字":"张三\n😀","list":[1,-2,3.5,true,null,"\"q\""],"深":{"x":{}}})");
    EXPECT_EQ(ParseJson(WriteJson(value)), value);
}

TEST(ParseJson, RefusesDamageAndSaysWhy) {
    // The deep case has all its brackets closed, so its depth, one over the limit, is the only
    // reason to refuse it.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut short", R"({"a":1,"b":)"},
        {"trailing garbage", "{} x"},
        {"invalid UTF-8 in a string", "\"\xFF\""},
        {"number beyond a double", "1e999"},
        {"nesting too deep", std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']')},
    };
    for (const auto& [what, text] : cases) {
        // Fresh for each case, so a message left by an earlier one can't pass for this one's.
        std::string error;
        EXPECT_FALSE(ParseJson(text, &error).has_value()) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

TEST(ParseJson, AcceptsByteOrderMarkAndDeepestAllowedNesting) {
    // The three bytes EF BB BF are the UTF-8 byte order mark and are skipped before parsing.
    EXPECT_EQ(ParseJson("\xEF\xBB\xBF{\"a\":1}"), Json::parse(R"({"a":1})"));
    // Exactly at the limit, the counterpart of the refused text with one level more.
    const std::string deep = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(ParseJson(deep).has_value());
    // Brackets inside strings are not nesting.
    EXPECT_TRUE(ParseJson("\"" + std::string(1000, '[') + "\"").has_value());
}

}  // namespace
}  // namespace varunel
