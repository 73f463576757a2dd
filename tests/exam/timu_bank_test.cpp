/*
 * Checks how bank text becomes libraries of questions, how bad input is refused, and how single
 * questions present their stem, figure and options. Parsing yields either libraries or one error
 * text, and never touches the log in these checks; indexing works on libraries already parsed and
 * does report through the log. The index holds pointers to the libraries' own lists, so the
 * libraries must outlive it.
 */
#include "exam/TimuBank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

// A root under which no figure exists: questions with an empty image still parse against it, while
// one that names a figure is refused.
const std::filesystem::path kNoAssets = "/nonexistent-assets";

// Builds the JSON of one valid question. The extra text goes in just before the closing brace, so
// it must begin with a comma; neither argument is escaped, so quotes in a stem would break the
// JSON.
std::string Question(const std::string& stem, const std::string& extra = "") {
    return R"({"tiganParts":[{"str":")" + stem + R"(","image":""}],"rightStr":"对","errorStr":["甲","乙","丙"])" + extra +
           "}";
}

TEST(TimuBank, ParsesLibrariesQuestionsAndExplanations) {
    const std::string text = R"([{"name":"语文","timuList":[)" + Question("问一", R"(,"explanation":"因为")") + "," +
                             Question("问二") + R"(]},{"name":"数学","timuList":[]}])";
    TimuBankLoad bank = ParseTimuBank(text, kNoAssets, "normal.json");
    ASSERT_TRUE(bank.ok()) << bank.error;
    ASSERT_EQ(bank.libs.size(), 2u);
    EXPECT_EQ(bank.libs[0].name, "语文");
    ASSERT_EQ(bank.libs[0].timuList.size(), 2u);
    const Timu& first = *bank.libs[0].timuList[0];
    EXPECT_EQ(first.StemText(), "问一");
    EXPECT_EQ(first.rightStr, "对");
    EXPECT_EQ(first.errorStr, (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_EQ(first.explanation, "因为");
    // A freshly parsed question is unanswered and has no option order yet; both are state of a
    // sitting, not of the bank.
    EXPECT_EQ(first.select, -1);
    EXPECT_TRUE(first.order.empty());
    // The explanation is optional: leaving it out gives an empty string, not an error.
    EXPECT_EQ(bank.libs[0].timuList[1]->explanation, "");
}

struct BadBank {
    const char* label;
    std::string text;
    // The start of the expected error. Libraries are named by index until a name is known, then by
    // that name; question and piece indexes count from 0.
    std::string message;
};

TEST(TimuBank, BadFilesStopTheLoadWithOneMessageNamingFileAndLibrary) {
    const std::vector<BadBank> cases = {
        {"invalid json", R"([{"name":"语文",)", "bank.json: invalid JSON"},
        {"not an array", R"({"name":"语文"})", "bank.json: the bank must be an array of libraries"},
        {"name missing", R"([{"timuList":[]}])", "bank.json, library 0: missing \"name\""},
        {"list wrong kind", R"([{"name":"物理","timuList":{}}])", "bank.json, library \"物理\": \"timuList\" has the wrong kind"},
        {"repeated library", R"([{"name":"物理","timuList":[]},{"name":"物理","timuList":[]}])",
         "bank.json, library \"物理\": the library name is repeated"},
        {"no stem pieces", R"([{"name":"化学","timuList":[{"tiganParts":[],"rightStr":"a","errorStr":["b","c","d"]}]}])",
         "bank.json, library \"化学\", question 0: \"tiganParts\" is empty"},
        {"empty stem text", R"([{"name":"化学","timuList":[{"tiganParts":[{"str":""}],"rightStr":"a","errorStr":["b","c","d"]}]}])",
         "bank.json, library \"化学\", question 0: the stem text is empty"},
        {"two wrong answers", R"([{"name":"生物","timuList":[)" + Question("q") + R"(,{"tiganParts":[{"str":"q2"}],"rightStr":"a","errorStr":["b","c"]}]}])",
         "bank.json, library \"生物\", question 1: fewer than three wrong answers"},
        {"number as option", R"([{"name":"生物","timuList":[{"tiganParts":[{"str":"q"}],"rightStr":"a","errorStr":["b","c",4]}]}])",
         "bank.json, library \"生物\", question 0: \"errorStr\" holds a non-string"},
        {"missing figure", R"([{"name":"地理","timuList":[{"tiganParts":[{"str":"如图"},{"str":"","image":"art/figures/none.svg"}],"rightStr":"a","errorStr":["b","c","d"]}]}])",
         "bank.json, library \"地理\", question 0, tiganParts 1: figure \"art/figures/none.svg\" not found"},
    };
    for (const BadBank& c : cases) {
        SCOPED_TRACE(c.label);
        TimuBankLoad bank = ParseTimuBank(c.text, kNoAssets, "bank.json");
        EXPECT_FALSE(bank.ok());
        // rfind with position 0 can match only at the start, so this is a prefix test that allows
        // further detail after the expected text.
        EXPECT_EQ(bank.error.rfind(c.message, 0), 0u) << bank.error;
        // A failure discards what was parsed before it: in the case with two wrong answers,
        // question 0 is valid and the error comes from question 1, yet no library is returned.
        EXPECT_TRUE(bank.libs.empty());
    }
}

TEST(TimuBank, FigurePathIsCheckedUnderTheAssetsRoot) {
    const testing::ScratchDir scratch("bank-assets");
    const std::filesystem::path& root = scratch.Path();
    std::filesystem::create_directories(root / "art/figures");
    std::ofstream(root / "art/figures/tri.svg") << "<svg/>";
    const std::string text =
        R"([{"name":"数学","timuList":[{"tiganParts":[{"str":"如图"},{"str":"","image":"art/figures/tri.svg"}],"rightStr":"a","errorStr":["b","c","d"]}]}])";
    TimuBankLoad bank = ParseTimuBank(text, root, "bank.json");
    ASSERT_TRUE(bank.ok()) << bank.error;
    // The file is looked up under the root, but the question keeps the relative path as written in
    // the bank.
    EXPECT_EQ(bank.libs[0].timuList[0]->FigureImage(), "art/figures/tri.svg");
}

TEST(TimuBank, UnreadableFileIsNamed) {
    // The first argument is the file to open; the last is only the name used in messages, so the
    // error shows the short path.
    TimuBankLoad bank = LoadTimuBank("/nonexistent/bank.json", kNoAssets, "data/banks/normal.json");
    EXPECT_EQ(bank.error, "data/banks/normal.json: cannot be read");
}

TEST(TimuIndex, MapsNamesToTheVeryListsOfTheLibraries) {
    TimuBankLoad bank = ParseTimuBank(
        R"([{"name":"语文","timuList":[)" + Question("a") + R"(]},{"name":"数学","timuList":[]}])", kNoAssets, "b");
    ASSERT_TRUE(bank.ok());
    // The old entry must vanish: indexing replaces the contents of the dictionary, and a size of 2
    // proves that nothing was merged.
    TimuDic dic{{"stale", nullptr}};
    ASSERT_TRUE(IndexTimuLibs(bank.libs, dic, "b"));
    EXPECT_EQ(dic.size(), 2u);
    EXPECT_EQ(dic.at("语文"), &bank.libs[0].timuList);
    EXPECT_EQ(dic.at("数学"), &bank.libs[1].timuList);
    // One shared object: state written through the index is seen through the library.
    (*dic.at("语文"))[0]->select = 2;
    EXPECT_EQ(bank.libs[0].timuList[0]->select, 2);
}

TEST(TimuIndex, RepeatedNameFailsAndIsLogged) {
    std::vector<TimuLib> libs(2);
    libs[0].name = libs[1].name = "历史";
    std::vector<LogMessage> lines;
    Log::SetEchoToStderr(false);
    Subscription id = Log::MessageReceived() += [&](const LogMessage& m) { lines.push_back(m); };
    TimuDic dic;
    // The parser already refuses repeated names, so the libraries are built by hand here to reach
    // the same check in the indexing step.
    EXPECT_FALSE(IndexTimuLibs(libs, dic, "easy.json"));
    id.Reset();
    Log::SetEchoToStderr(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, LogKind::Error);
    EXPECT_EQ(lines[0].message, "easy.json, library \"历史\": the library name is repeated; indexing stopped");
}

struct StemCase {
    std::string stored;
    std::string shown;
};

TEST(Timu, StemDropsOneApostropheAtEachEnd) {
    const std::vector<StemCase> cases = {
        {"'text'", "text"}, {"'text", "text"}, {"text'", "text"}, {"''x''", "'x'"}, {"'", ""}, {"plain", "plain"},
    };
    for (const StemCase& c : cases) {
        Timu t;
        t.tiganParts = {{c.stored, ""}};
        EXPECT_EQ(t.StemText(), c.shown) << c.stored;
    }
}

TEST(Timu, FigureComesOnlyFromTheSecondPiece) {
    Timu single;
    single.tiganParts = {{"stem", "art/a.svg"}};
    EXPECT_EQ(single.FigureImage(), "");
    Timu two;
    // The first and third pieces carry images too, which shows that position decides and not the
    // first image found.
    two.tiganParts = {{"stem", "art/a.svg"}, {"ignored", "art/b.svg"}, {"", "art/c.svg"}};
    EXPECT_EQ(two.FigureImage(), "art/b.svg");
}

TEST(Timu, OptionTextByValueWithoutLineBreaks) {
    Timu t;
    t.rightStr = "正\n确";
    // Value n from 1 to 3 reads errorStr[n - 1], so value 2 gives the second entry with both \r
    // and \n removed. Value 4 is out of range even though a fourth entry exists.
    t.errorStr = {"错一", "错\r\n二", "错三", "never shown"};
    EXPECT_EQ(t.OptionText(0), "正确");
    EXPECT_EQ(t.OptionText(2), "错二");
    EXPECT_EQ(t.OptionText(3), "错三");
    EXPECT_EQ(t.OptionText(4), "");
    EXPECT_EQ(t.OptionText(-1), "");
}

}  // namespace
}  // namespace varunel
