/*
 * Checks the Expand helpers that turn JSON into numbers and vectors and that build clock, version,
 * colour and path texts, along with rounding and bit tests. Many tests walk a table of inputs and
 * expected results and stream the input into the failure message, so a failing row can be told
 * apart. Inputs that must be refused run under an Errors object, which gathers the error lines
 * logged while it lives. The date test uses a fixture that fixes the time zone of the process and
 * puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/json/JsonWriter.h"
#include "services/Expand.h"

namespace varunel {
namespace {

// Collects error lines while alive.
class Errors {
public:
    // The handler captures this, so the object must stay where it was built while subscribed.
    // Messages of other kinds are dropped.
    Errors() {
        Log::SetEchoToStderr(false);
        id_ = Log::MessageReceived() += [this](const LogMessage& m) {
            if (m.kind == LogKind::Error) lines.push_back(m.message);
        };
    }
    // Unsubscribes first, so no message can reach the handler once lines is gone. Echo is switched
    // on whatever it was before, so of two nested objects the inner one ends the silence for both.
    ~Errors() {
        id_.Reset();
        Log::SetEchoToStderr(true);
    }
    std::vector<std::string> lines;

private:
    Subscription id_;
};

TEST(ExpandJson, NumbersByKind) {
    struct Case {
        const char* json;
        int asInt;
        std::int64_t asLong;
        float asFloat;
    };
    // Fractions are cut toward zero, so -5.9 gives -5. An integer literal too big for int reads as
    // 0 both as int and as float, but in full as long. A literal in floating form saturates
    // instead: 1e10 gives 2147483647 even as long. Strings, booleans, arrays and objects count as
    // 0 and are not converted.
    const Case cases[] = {
        {"null", 0, 0, 0},
        {"5", 5, 5, 5},
        {"-7", -7, -7, -7},
        {"5.9", 5, 5, 5.9f},
        {"-5.9", -5, -5, -5.9f},
        {"3000000000", 0, 3000000000LL, 0},
        {"-3000000000", 0, -3000000000LL, 0},
        {"1e10", 2147483647, 2147483647, 1e10f},
        {"\"5\"", 0, 0, 0},
        {"true", 0, 0, 0},
        {"[1]", 0, 0, 0},
        {"{}", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Json value = Json::parse(c.json);
        EXPECT_EQ(Expand::ToInt(value), c.asInt) << c.json;
        EXPECT_EQ(Expand::TOLong(value), c.asLong) << c.json;
        EXPECT_EQ(Expand::ToFloat(value), c.asFloat) << c.json;
    }
}

TEST(ExpandJson, VectorsFromAndToJson) {
    // Missing components become 0, so two numbers are enough for a Vector3.
    EXPECT_EQ(Expand::ToVector3(Json::parse("[1,2]")), Vector3(1, 2, 0));
    EXPECT_EQ(Expand::ToVector3(Json::parse("[1,2.5,3]")), Vector3(1, 2.5f, 3));
    EXPECT_EQ(Expand::ToVector3(Json::parse("[1]")), Vector3(1, 0, 0));
    // An element that is not a number counts as 0 and leaves its neighbours intact.
    EXPECT_EQ(Expand::ToVector2(Json::parse("[\"a\",2]")), (Vector2{0, 2}));
    EXPECT_EQ(Expand::ToVector(Json::parse("[0.5,-1]")), (Vector2{0.5f, -1}));
    EXPECT_EQ(Expand::ToVector2Int(Json::parse("[1.9,-2]")), (Vector2Int{1, -2}));
    EXPECT_FALSE(Expand::IsVector(Json::parse("[1,2]")));
    EXPECT_TRUE(Expand::IsVector(Json::parse("[1,2,3]")));
    // Three elements with a number in front are enough here; the string and the null behind it do
    // not matter. The cases below fail on the first element, once for its type and once for
    // leaving the int range, or because the value is an object.
    EXPECT_TRUE(Expand::IsVector(Json::parse("[1.5,\"a\",null]")));
    EXPECT_FALSE(Expand::IsVector(Json::parse("[\"1\",2,3]")));
    EXPECT_FALSE(Expand::IsVector(Json::parse("[3000000000,2,3]")));
    EXPECT_FALSE(Expand::IsVector(Json::parse("{\"a\":1,\"b\":2,\"c\":3}")));
    // The float is written in its short form 0.1, not as the longer double it widens to, and whole
    // values keep their ".0".
    EXPECT_EQ(WriteJson(Expand::ToJson(Vector2{0.1f, 2})), "[0.1,2.0]");
    // Only x and y are written, so a Vector3 read back from this text has z = 0.
    EXPECT_EQ(WriteJson(Expand::ToJson(Vector3(1, 2, 3))), "[1.0,2.0]");
    EXPECT_EQ(WriteJson(Expand::ToJsonData(Vector2Int{3, -4})), "[3,-4]");
}

TEST(ExpandTime, ClockTexts) {
    // Parts are not padded: 3725 = 1 * 3600 + 2 * 60 + 5 gives "1:2:5".
    const std::pair<int, const char*> hms[] = {{3725, "1:2:5"}, {60, "0:1:0"}, {59, "0:0:59"}, {0, "0:0:0"}, {7322, "2:2:2"}};
    for (const auto& [seconds, text] : hms) EXPECT_EQ(Expand::FormatSecondHMS(seconds), text) << seconds;
    // Minutes run on past 59 because there is no hour part: 3725 = 62 * 60 + 5.
    const std::pair<int, const char*> ms[] = {{59, "0:59"}, {60, "1:0"}, {3725, "62:5"}};
    for (const auto& [seconds, text] : ms) EXPECT_EQ(Expand::FormatSecondMS(seconds), text) << seconds;
    struct Clock {
        int time;
        bool hours;
        const char* text;
    };
    // GetTime pads each part to two digits. Without hours they are folded into the minutes, so
    // 3600 gives "60:00". 359999 is the last second whose hours still fit two digits.
    const Clock clocks[] = {{3725, true, "01:02:05"}, {65, false, "01:05"}, {3600, false, "60:00"},
                            {0, true, "00:00:00"},   {359999, true, "99:59:59"}, {5, false, "00:05"}};
    for (const Clock& c : clocks) EXPECT_EQ(Expand::GetTime(c.time, c.hours), c.text) << c.time;
}

// TZ belongs to the whole process, so it is changed for one test at a time and restored even when
// the test fails.
class ZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string because setenv may invalidate the pointer from getenv. The optional
        // keeps "not set" apart from "set but empty", which TearDown must restore differently.
        saved = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "CST-8", 1);  // UTC+8 without daylight saving, no zone database needed
        tzset();
    }
    void TearDown() override {
        if (saved)
            setenv("TZ", saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> saved;
};

TEST_F(ZoneTest, LocalTimeStampsAreUnixTimeAtUtcPlusEight) {
    using namespace std::chrono;
    const auto unixMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // GetTimeStamp counts milliseconds and ToTimeStamp seconds, so both margins are two seconds.
    // They cover the time between the two clock reads.
    EXPECT_NEAR(Expand::GetTimeStamp(Expand::Now()), static_cast<double>(unixMs), 2000.0);
    EXPECT_NEAR(Expand::ToTimeStamp(Expand::Now()), static_cast<double>(std::time(nullptr)), 2.0);
    // Unix time 0 is 08:00 on the local clock in this zone.
    const Expand::DateTime eight = local_days{year{1970} / January / 1} + hours(8);
    EXPECT_EQ(Expand::ConvertTimestamp(0), eight);
    EXPECT_EQ(Expand::ConvertTimestamp(90), eight + seconds(90));
    EXPECT_EQ(Expand::ToTimeStamp(Expand::ConvertTimestamp(1700000000)), 1700000000);
    EXPECT_EQ(Expand::ToTimeStamp(eight + milliseconds(1999)), 1);  // truncated
}

TEST(ExpandText, Versions) {
    // A version packs as first * 1000000 + second * 1000 + third, so 1.2.3 is 1002003.
    EXPECT_EQ(Expand::NumberToStringVersion(1002003), "1.2.3");
    EXPECT_EQ(Expand::NumberToStringVersion(12), "0.0.12");
    EXPECT_EQ(Expand::StringToNumberVersion("1.2.3"), 1002003);
    // The fourth part is ignored.
    EXPECT_EQ(Expand::StringToNumberVersion("10.20.30.4"), 10020030);
    EXPECT_EQ(Expand::StringToNumberVersion("2147.483.647"), 2147483647);
    // The sign stands on each part. The expected value is written as a subtraction because
    // 2147483648 does not fit an int literal.
    EXPECT_EQ(Expand::StringToNumberVersion("-2147.-483.-648"), -2147483647 - 1);
    // Bad text and numbers outside the int range are refused alike, with one line naming the text.
    const char* refused[] = {"1.2", "1.x.3", "3000.0.0", "2147.483.648", "0.2147483647.0", "-3000.0.0",
                             "1.2.99999999999"};
    // "2147.483.648" is one above the largest int, and in "0.2147483647.0" the middle part fits an
    // int until it is multiplied by 1000. A fresh Errors per text keeps the count of one line
    // exact.
    for (const char* text : refused) {
        Errors errors;
        EXPECT_EQ(Expand::StringToNumberVersion(text), 0) << text;
        ASSERT_EQ(errors.lines.size(), 1u) << text;
        EXPECT_NE(errors.lines[0].find(std::string("\"") + text + "\""), std::string::npos) << errors.lines[0];
    }
}

TEST(ExpandText, ColourTags) {
    // 0.5 * 255 = 127.5 rounds up to 128, hex 80. The alpha of 0.2 is not written.
    EXPECT_EQ(Expand::SetColor("分", Color{1, 0.5f, 0, 0.2f}), "<color=#FF8000>分</color>");
    // Channels are clamped to 0..1 first, so 2 gives FF and -1 gives 00; 0.2 * 255 = 51 is hex 33.
    EXPECT_EQ(Expand::SetColor("x", Color{2, -1, 0.2f, 1}), "<color=#FF0033>x</color>");
    // Three digits are doubled, so "#f80" becomes FF8800, and eight digits lose the last two, the
    // alpha. Digits come out in upper case.
    const std::pair<const char*, const char*> texts[] = {
        {"#FF8000", "FF8000"}, {"#ff8000", "FF8000"}, {"#f80", "FF8800"},
        {"#12345678", "123456"}, {"red", "FF0000"}, {"Grey", "808080"},
    };
    for (const auto& [colour, hex] : texts)
        EXPECT_EQ(Expand::SetColor("t", colour), std::string("<color=#") + hex + ">t</color>") << colour;
    Errors errors;
    // A colour that cannot be read leaves the text untagged and logs one error.
    EXPECT_EQ(Expand::SetColor("t", "#12"), "t");
    EXPECT_EQ(Expand::SetColor("t", "nocolour"), "t");
    EXPECT_EQ(errors.lines.size(), 2u);
    // Braces in the text must come through as typed, not be taken for a format argument.
    EXPECT_EQ(Expand::SetColor("{0}", "#000000"), "<color=#000000>{0}</color>");
}

TEST(ExpandText, PathsAndEmptiness) {
    struct Case {
        const char* path;
        const char* base;
        const char* result;
    };
    // Backslashes become slashes, the base is removed wherever it occurs, then one leading slash
    // is dropped. "/a/b/a/b" without "/a" is "/b/b", which ends as "b/b"; with an empty base "//x"
    // loses just one slash.
    const Case paths[] = {
        {"C:\\a\\b\\c.txt", "C:\\a", "b/c.txt"}, {"/data/x/y", "/data", "x/y"}, {"", "a", ""},
        {"a/b", "", "a/b"}, {"/a/b/a/b", "/a", "b/b"}, {"/a", "/a", ""}, {"//x", "", "/x"},
    };
    for (const Case& c : paths) EXPECT_EQ(Expand::RelativePath(c.path, c.base), c.result) << c.path;
    EXPECT_FALSE(Expand::IsNotNullOrEmpty(""));
    EXPECT_TRUE(Expand::IsNotNullOrEmpty("a"));
    EXPECT_FALSE(Expand::IsNotNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(Expand::IsNotNullOrEmpty(std::string("b")));
    EXPECT_FALSE(Expand::IsNotNullOrEmpty(std::optional<std::string>()));
    EXPECT_FALSE(Expand::IsNotNullOrEmpty(std::optional<std::string>("")));
}

TEST(ExpandNumber, RoundingAndTests) {
    // Halves go away from zero, so 2.5 gives 3 and not the even 2. Values beyond int saturate.
    const std::pair<float, int> rounds[] = {{2.5f, 3}, {-2.5f, -3}, {0, 0}, {2.4f, 2}, {-0.4f, 0}, {1e20f, 2147483647}};
    for (const auto& [value, result] : rounds) EXPECT_EQ(Expand::Round(value), result) << value;
    EXPECT_EQ(Expand::GetFloor(-1.5f), -2);
    EXPECT_EQ(Expand::GetCeil(-1.5f), -1);
    EXPECT_EQ(Expand::GetCeil(1.2f), 2);
    EXPECT_EQ(Expand::GetAbs(-3), 3.0f);
    EXPECT_EQ(Expand::GetAbs(-0.5f), 0.5f);
    EXPECT_TRUE(Expand::IsInt(3.0f));
    // A small error is tolerated: this float is not exactly -2.
    EXPECT_TRUE(Expand::IsInt(-2.000001f));
    EXPECT_FALSE(Expand::IsInt(2.5f));
    EXPECT_TRUE(Expand::IsSameSymbol(2, 5));
    EXPECT_TRUE(Expand::IsSameSymbol(-0.5f, -3.0f));
    // Zero does not share a sign with a positive number.
    EXPECT_FALSE(Expand::IsSameSymbol(0, 5));
    EXPECT_FALSE(Expand::IsSameSymbol(-1.0f, 1.0f));
    const std::vector<float> arr = {1, 2, 3};
    // The index is clamped to the list: -4 reads the first element and 9 the last.
    EXPECT_EQ(Expand::GetValueInRange(arr, -4), 1);
    EXPECT_EQ(Expand::GetValueInRange(arr, 1), 2);
    EXPECT_EQ(Expand::GetValueInRange(arr, 9), 3);
    EXPECT_TRUE(Expand::Contains(std::vector<std::string>{"物理", "化学"}, std::string("化学")));
    EXPECT_FALSE(Expand::Contains(std::vector<int>{1, 2}, 3));
    EXPECT_TRUE(Expand::Incloud(0b100, 2));
    EXPECT_FALSE(Expand::Incloud(0b100, 1));
    // The bit number is taken modulo 32, so 34 tests bit 2, and -1 below tests bit 31, the sign
    // bit.
    EXPECT_TRUE(Expand::Incloud(0b100, 34));
    EXPECT_TRUE(Expand::Incloud(static_cast<std::int32_t>(0x80000000u), -1));
}

}  // namespace
}  // namespace varunel
