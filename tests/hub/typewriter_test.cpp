/*
 * Checks RevealFirst, which puts an opening transparent-colour tag after the given number of
 * characters and its closing tag at the end, and VisibleLength, which counts the characters to
 * reveal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/Typewriter.h"

namespace varunel {
namespace {

TEST(Typewriter, RevealsWholeCharactersAndKeepsTheMarkupIntact) {
    struct Case {
        std::string text;
        int count;
        std::string revealed;
    };
    const std::string red = "<color=#C8102E>考试</color>开始";
    // Counts outside the text are clamped: -3 acts as 0, and 9 on four characters acts as 4, where
    // no tag is added.
    const std::vector<Case> cases = {
        {"请将物品", 0, "<color=#00000000>请将物品</color>"},
        {"请将物品", -3, "<color=#00000000>请将物品</color>"},
        {"请将物品", 2, "请将<color=#00000000>物品</color>"},
        {"请将物品", 4, "请将物品"},
        {"请将物品", 9, "请将物品"},
        {"a\n\nb", 2, "a\n<color=#00000000>\nb</color>"},
        {red, 1, "<color=#C8102E>考<color=#00000000>试</color>开始</color>"},
        {red, 2, "<color=#C8102E>考试</color><color=#00000000>开始</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " @" + std::to_string(c.count));
        EXPECT_EQ(RevealFirst(c.text, c.count), c.revealed);
    }
    // Tags count for nothing, while each newline in the next text counts as one.
    EXPECT_EQ(VisibleLength(red), 4);
    EXPECT_EQ(VisibleLength("a\n\nb"), 4);
}

}  // namespace
}  // namespace varunel
