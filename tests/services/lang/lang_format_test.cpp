/*
 * Feeds templates, argument lists and a key to FormatLangText, then compares both the returned
 * text and what LogCapture recorded. One table holds templates that must format silently, with
 * indexed placeholders replaced and doubled braces reduced to single ones. The other holds
 * templates that cannot be filled completely: the unusable piece stays in the output, one error
 * names it, and valid placeholders around it are still filled.
 */
#include "services/lang/LangFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/lang/MutilangManager.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

TEST(LangFormat, FillsPlaceholdersAndUndoublesBraces) {
    struct Case {
        std::string text;
        std::vector<std::string> args;
        std::string expected;
    };
    // Braces pair from the left: in "{{{0}}}" the first two give "{", then "{0}" gives "x", and
    // the last two give "}", hence "{x}".
    const std::vector<Case> cases = {
        {"分数:{0}", {"120"}, "分数:120"},
        {"{1}在前，{0}在后", {"甲", "乙"}, "乙在前，甲在后"},
        {"{0}{0}{0}", {"哈"}, "哈哈哈"},
        {"no placeholders", {"unused"}, "no placeholders"},
        {"", {"x"}, ""},
        {"{{0}}", {"x"}, "{0}"},
        {"{{{0}}}", {"x"}, "{x}"},
        {"{{}}", {"x"}, "{}"},
        {"集合{{a, b}}里有{0}个", {"2"}, "集合{a, b}里有2个"},
        // An argument is inserted as it stands, never read for placeholders itself.
        {"[{0}]", {"{1}"}, "[{1}]"},
        {"{0}", {""}, ""},
        {"{10}:{0}", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, "k:a"},
        {"{00}", {"零"}, "零"},
    };
    testing::LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(FormatLangText(c.text, c.args, "k"), c.expected) << c.text;
    EXPECT_TRUE(log.lines.empty());
}

TEST(LangFormat, TableErrorsAreLoggedNamingKeyAndPlaceholderAndLeftAsWritten) {
    struct Case {
        std::string text;
        std::vector<std::string> args;
        std::string expected;
        std::vector<std::string> logParts;
    };
    const std::vector<Case> cases = {
        {"已完成{0}科，还剩{1}科", {"2"}, "已完成2科，还剩{1}科", {"\"progressText\"", "{1}", "1 argument"}},
        {"{2}{0}", {"a", "b"}, "{2}a", {"\"progressText\"", "{2}", "2 arguments"}},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}", {"{99999999999999999999}"}},
        {"{a}", {"a"}, "{a}", {"stray \"{\""}},
        {"{0", {"a"}, "{0", {"stray \"{\""}},
        {"尾巴{", {"a"}, "尾巴{", {"stray \"{\""}},
        {"{0:D2}", {"5"}, "{0:D2}", {"stray \"{\"", "stray \"}\""}},
        {"a}b{0}", {"x"}, "a}bx", {"stray \"}\""}},
        {"{ 0}", {"x"}, "{ 0}", {"stray \"{\""}},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps the count at one. "{0:D2}" has two stray braces, yet both
        // must be reported in the same line.
        testing::LogCapture log;
        EXPECT_EQ(FormatLangText(c.text, c.args, "progressText"), c.expected) << c.text;
        EXPECT_EQ(log.Count(LogKind::Error), 1) << c.text;
        EXPECT_TRUE(log.Has(LogKind::Error, c.logParts)) << c.text;
    }
}

}  // namespace
}  // namespace varunel
