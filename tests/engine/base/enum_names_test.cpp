/*
 * Checks that an enum's name table, declared at compile time, converts values to text and back,
 * with "?" for values outside it.
 */
#include "engine/base/EnumNames.h"

#include <gtest/gtest.h>

#include <optional>

namespace varunel {
namespace {

enum class Shade { Pale, Mid, Deep };

}  // namespace

// Sits outside the unnamed namespace because a specialization must be declared in a namespace
// enclosing its template.
template <>
struct EnumNames<Shade> {
    static constexpr const char* names[] = {"Pale", "Mid", "Deep"};
};

namespace {

static_assert(NamedEnum<Shade>);
static_assert(!NamedEnum<int>);
static_assert(kEnumCount<Shade> == 3);

TEST(EnumNames, NamesAndValuesMapBothWaysAndNothingElseParses) {
    struct Case {
        const char* text;
        std::optional<Shade> parsed;
    };
    const Case cases[] = {
        {"Pale", Shade::Pale}, {"Mid", Shade::Mid}, {"Deep", Shade::Deep},
        {"deep", std::nullopt}, {"Deep ", std::nullopt}, {"", std::nullopt}, {"?", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseEnum<Shade>(c.text), c.parsed) << c.text;
        if (c.parsed) {
            EXPECT_STREQ(ToString(*c.parsed), c.text);
        }
    }
    // One past Deep (2), and below, one before Pale (0): both bounds of the table lookup.
    EXPECT_STREQ(ToString(static_cast<Shade>(3)), "?");
    EXPECT_STREQ(ToString(static_cast<Shade>(-1)), "?");
    EXPECT_EQ(EnumNameList<Shade>(), "Pale, Mid, Deep");
}

}  // namespace
}  // namespace varunel
