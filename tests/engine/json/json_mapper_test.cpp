/*
 * Checks the mapping between C++ records and JSON, driven by the table that each record returns
 * from Members(). Everything holds one field of each supported shape, and Filled() gives it values
 * to write. The write tests compare exact text, the read tests compare whole records. Reading is
 * lenient inside a record, where a misfit leaves a default, but refuses text that isn't JSON or
 * has the wrong kind at the top.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonMapper.h"

namespace varunel {
namespace {

enum class Track { Arts = 0, Science = 1 };

struct Inner {
    int score = 0;
    bool isPass = false;
    // The table's order is the order in the text, and its names are the JSON keys; a field left
    // out of it would be neither written nor read.
    static constexpr auto Members() {
        return std::tuple{JsonMember{"score", &Inner::score}, JsonMember{"isPass", &Inner::isPass}};
    }
    bool operator==(const Inner&) const = default;
};

// Several defaults are deliberately not zero, such as 1.0f, "cn" and {3, 3, 3}. A reader that
// cleared a field instead of leaving it alone would then be noticed.
struct Everything {
    int wenli = 0;
    long big = 0;
    float volume = 1.0f;
    double ratio = 1.0;
    bool flag = false;
    std::string name = "cn";
    Track track = Track::Arts;
    std::optional<std::string> nickname;
    std::vector<std::string> subjects;
    std::vector<int> counts = {3, 3, 3};
    std::array<int, 2> pair = {7, 8};
    Inner inner;
    std::vector<Inner> history;
    Json extra;

    // Computed from wenli and not stored, so it can be written but there is nothing to read it
    // into.
    Track wenliType() const { return static_cast<Track>(wenli); }

    static constexpr auto Members() {
        // Read-only entries take a member function, as here, or a callable given the record, as
        // for "doubled" at the end.
        return std::tuple{JsonReadOnly{"wenliType", &Everything::wenliType},
                          JsonMember{"wenli", &Everything::wenli},
                          JsonMember{"big", &Everything::big},
                          JsonMember{"volume", &Everything::volume},
                          JsonMember{"ratio", &Everything::ratio},
                          JsonMember{"flag", &Everything::flag},
                          JsonMember{"name", &Everything::name},
                          JsonMember{"track", &Everything::track},
                          JsonMember{"nickname", &Everything::nickname},
                          JsonMember{"subjects", &Everything::subjects},
                          JsonMember{"counts", &Everything::counts},
                          JsonMember{"pair", &Everything::pair},
                          JsonMember{"inner", &Everything::inner},
                          JsonMember{"history", &Everything::history},
                          JsonMember{"extra", &Everything::extra},
                          JsonReadOnly{"doubled", [](const Everything& e) { return e.wenli * 2; }}};
    }
    bool operator==(const Everything&) const = default;
};

// Each field differs from its default, so one lost on the way out or back breaks the round trip
// comparison.
Everything Filled() {
    Everything e;
    e.wenli = 1;
    // Too large for 32 bits, so any narrowing on the way shows.
    e.big = 9000000000L;
    e.volume = 0.1f;
    e.ratio = 0.25;
    e.flag = true;
    e.name = "张三😀";
    e.track = Track::Science;
    e.nickname = "小张";
    e.subjects = {"化学", "历史", "物理"};
    e.counts = {0, 1};
    e.pair = {-1, 2};
    e.inner = {4, true};
    e.history = {{1, false}, {3, true}};
    e.extra = Json::parse(R"({"k":[1,2]})");
    return e;
}

TEST(JsonMapper, WritesMembersInTableOrderWithDerivedOnes) {
    // The float 0.1f must appear as 0.1, its shortest exact-reading form, and not as the digits of
    // its widened double, 0.10000000149011612.
    EXPECT_EQ(JsonMapper::ToText(Filled()),
              R"({"wenliType":1,"wenli":1,"big":9000000000,"volume":0.1,"ratio":0.25,"flag":true,)"
              R"("name":"\u5F20\u4E09\uD83D\uDE00","track":1,"nickname":"\u5C0F\u5F20",)"
              R"("subjects":["\u5316\u5B66","\u5386\u53F2","\u7269\u7406"],"counts":[0,1],"pair":[-1,2],)"
              R"("inner":{"score":4,"isPass":true},"history":[{"score":1,"isPass":false},{"score":3,"isPass":true}],)"
              R"("extra":{"k":[1,2]},"doubled":2})");
}

TEST(JsonMapper, TextWriterAndTreeAgree) {
    // Text can be made directly or through a Json tree. The two paths must give the same bytes,
    // for defaults as well as filled values.
    for (const Everything& e : {Everything{}, Filled()})
        EXPECT_EQ(JsonMapper::ToText(e), WriteJson(JsonMapper::ToJson(e)));
}

TEST(JsonMapper, RoundTripKeepsEveryField) {
    const Everything original = Filled();
    const std::optional<Everything> back = JsonMapper::FromText<Everything>(JsonMapper::ToText(original));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, original);
}

TEST(JsonMapper, DefaultsSurviveMissingMembersAndNullOptional) {
    const auto back = JsonMapper::FromText<Everything>(R"({"wenli":1,"nickname":null})");
    ASSERT_TRUE(back.has_value());
    Everything expected;
    expected.wenli = 1;
    EXPECT_EQ(*back, expected);
    EXPECT_FALSE(back->nickname.has_value());
}

TEST(JsonMapper, DerivedMembersAreIgnoredOnRead) {
    const auto back = JsonMapper::FromText<Everything>(R"({"wenliType":1,"doubled":40})");
    ASSERT_TRUE(back.has_value());
    // A wenliType of 1 must not find its way back into wenli, which stays 0.
    EXPECT_EQ(back->wenli, 0);
}

TEST(JsonMapper, WrongKindKeepsTheDefault) {
    // Each text is valid JSON with one unsuitable value. Some would fit after a careless cast:
    // 18446744073709551615 would turn into −1 as a 64-bit long, and 1e300 would become infinity as
    // a float.
    const std::pair<const char*, const char*> cases[] = {
        {"string for int", R"({"wenli":"3"})"},
        {"fraction for int", R"({"wenli":2.5})"},
        {"int beyond 32 bits", R"({"wenli":4294967296})"},
        {"bool for int", R"({"wenli":true})"},
        {"int for bool", R"({"flag":1})"},
        {"number for string", R"({"name":5})"},
        {"null for string", R"({"name":null})"},
        {"string for float", R"({"volume":"0.5"})"},
        {"double beyond a float", R"({"volume":1e300})"},
        {"object for list", R"({"subjects":{"a":1}})"},
        {"number for record", R"({"inner":3})"},
        {"array for enum", R"({"track":[1]})"},
        {"negative for unsigned-free long", R"({"big":18446744073709551615})"},
        {"array for optional string", R"({"nickname":[]})"},
    };
    for (const auto& [what, text] : cases) {
        const auto back = JsonMapper::FromText<Everything>(text);
        ASSERT_TRUE(back.has_value()) << what;
        // Comparing the whole record also shows that the misfit disturbed no other field.
        EXPECT_EQ(*back, Everything{}) << what;
    }
}

TEST(JsonMapper, AcceptsWholeDoublesAndIntegersForFloats) {
    // A number is judged by its value, not its spelling: 3.0 has no fraction and fits an int,
    // while 2.5 above is refused.
    const auto back = JsonMapper::FromText<Everything>(R"({"wenli":3.0,"volume":2,"ratio":-7,"big":-5})");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->wenli, 3);
    EXPECT_EQ(back->volume, 2.0f);
    EXPECT_EQ(back->ratio, -7.0);
    EXPECT_EQ(back->big, -5);
}

TEST(JsonMapper, WrongElementsBecomeDefaultsInPlace) {
    const auto back = JsonMapper::FromText<Everything>(
        R"({"subjects":["a",1,"c"],"pair":["x"],"history":[{"score":2},"junk"]})");
    ASSERT_TRUE(back.has_value());
    // A bad element keeps its slot, so the elements after it don't shift: "c" stays third.
    EXPECT_EQ(back->subjects, (std::vector<std::string>{"a", "", "c"}));
    // The bad first element becomes a plain int's 0, not the field's default 7. The JSON array has
    // no second element, so the 8 is left as it was.
    EXPECT_EQ(back->pair, (std::array<int, 2>{0, 8}));
    EXPECT_EQ(back->history, (std::vector<Inner>{{2, false}, {0, false}}));
}

TEST(JsonMapper, FromTextRefusesNonJsonAndWrongKind) {
    std::string error;
    EXPECT_FALSE(JsonMapper::FromText<Everything>("{\"wenli\":", &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(JsonMapper::FromText<Everything>("[1,2]", &error).has_value());
    // Null is accepted for an optional member but is not a record.
    EXPECT_FALSE(JsonMapper::FromText<Inner>("null").has_value());
    // Arrays map to lists directly, as the cheat-aid counts are saved.
    EXPECT_EQ(JsonMapper::FromText<std::vector<int>>("[3,2,1]"), (std::vector<int>{3, 2, 1}));
}

TEST(JsonMapper, StringMapsAreObjects) {
    using Row = std::map<std::string, std::string>;
    const auto row = JsonMapper::FromText<Row>(R"({"key":"开始","cn":"开始游戏","en":3})");
    ASSERT_TRUE(row.has_value());
    // The number under "en" leaves an empty string, and the key itself is kept.
    EXPECT_EQ(*row, (Row{{"key", "开始"}, {"cn", "开始游戏"}, {"en", ""}}));
    // std::map iterates in key order, so "a" is written first although "b" was given first.
    EXPECT_EQ(JsonMapper::ToText(Row{{"b", "x"}, {"a", "y"}}), R"({"a":"y","b":"x"})");
    EXPECT_EQ(JsonMapper::ToText(Row{{"b", "x"}}), WriteJson(JsonMapper::ToJson(Row{{"b", "x"}})));
    EXPECT_FALSE(JsonMapper::FromText<Row>("[]").has_value());
}

TEST(JsonMapper, WritingRefusesNonFiniteNumbers) {
    Everything e;
    // JSON has no NaN, so writing throws rather than putting out text that no reader could take
    // back.
    e.ratio = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(JsonMapper::ToText(e), JsonWriteError);
}

}  // namespace
}  // namespace varunel
