// The delivered banks meet what the exam and the players rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exam/TimuBank.h"
#include "tests/exam/NearDuplicates.h"

namespace varunel {
namespace {

// Root of both the bank files and the figure paths stored in questions.
const std::filesystem::path kAssets = VARUNEL_ASSETS_DIR;
// The names double as keys into the indexed libraries, so they must match the banks' subject names
// exactly.
const std::vector<std::string> kSubjects = {"语文", "数学", "外语", "物理", "化学", "生物", "政治", "历史", "地理"};

// Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx, so the length limits
// below apply to characters, not bytes: "语文" is six bytes but counts as 2.
std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Enough of XML to catch a figure that no renderer would load: a root <svg> element with a size, tags properly
// nested and closed, no scripts and no outside references.
std::string SvgFault(const std::string& text) {
    if (text.find("<svg") == std::string::npos) return "no <svg> element";
    if (text.find("viewBox") == std::string::npos && text.find("width") == std::string::npos) return "no size";
    if (text.find("<script") != std::string::npos) return "has a script";
    if (text.find("href=\"http") != std::string::npos) return "refers outside";
    // Names of the elements still open, innermost last; a closing tag must match the last one.
    std::vector<std::string> open;
    for (std::size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i + 1)) {
        // Comments are skipped before any tag is parsed, since they may hold text such as "<x>".
        // Moving `i` to the "-->" makes the next search start beyond the comment's content.
        if (text.compare(i, 4, "<!--") == 0) {
            i = text.find("-->", i);
            if (i == std::string::npos) return "unclosed comment";
            continue;
        }
        const std::size_t end = text.find('>', i);
        if (end == std::string::npos) return "unclosed tag";
        const std::string tag = text.substr(i + 1, end - i - 1);
        // Declarations and processing instructions have no closing tag, so they never go on the
        // stack.
        if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
        if (tag[0] == '/') {
            // For "/g" no delimiter is found, and the huge count is cut off at the end of the
            // string, giving "g". For "/g " the delimiter is at 2, so one character is taken.
            const std::string name = tag.substr(1, tag.find_first_of(" \t\r\n") - 1);
            if (open.empty() || open.back() != name) return "mismatched </" + name + ">";
            // A tag ending in '/' closes itself and leaves the stack alone.
            open.pop_back();
        } else if (tag.back() != '/') {
            open.push_back(tag.substr(0, tag.find_first_of(" \t\r\n/")));
        }
    }
    return open.empty() ? "" : "unclosed <" + open.back() + ">";
}

// One row per delivered bank; each BankContent test runs once for every row.
struct BankRule {
    const char* file;
    std::size_t minPerSubject;
    std::size_t minFiguresPerSubject;  // in each of kFigureSubjects
};

const std::set<std::string> kFigureSubjects = {"数学", "物理", "化学", "生物", "地理"};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BankRule's namespace.
// Without it a parameter would be printed as raw bytes.
void PrintTo(const BankRule& rule, std::ostream* os) { *os << rule.file; }

class BankContent : public ::testing::TestWithParam<BankRule> {
protected:
    // A fatal failure here keeps the test body from running, so the bodies can rely on every
    // subject being present in `dic_`. The count check adds that the bank has no library beyond
    // those subjects.
    void SetUp() override {
        load_ = LoadTimuBank(kAssets / "data/banks" / GetParam().file, kAssets, GetParam().file);
        ASSERT_TRUE(load_.ok()) << load_.error;
        ASSERT_TRUE(IndexTimuLibs(load_.libs, dic_, GetParam().file));
        EXPECT_EQ(load_.libs.size(), kSubjects.size()) << "a library that no subject uses";
        for (const std::string& subject : kSubjects) ASSERT_TRUE(dic_.count(subject)) << subject << ": no library";
    }
    const TimuList& Library(const std::string& subject) const { return *dic_.at(subject); }

    TimuBankLoad load_;
    TimuDic dic_;
};

TEST_P(BankContent, EverySubjectHasEnoughQuestionsAndFigures) {
    for (const std::string& subject : kSubjects) {
        const TimuList& list = Library(subject);
        EXPECT_GE(list.size(), GetParam().minPerSubject) << subject;
        if (kFigureSubjects.count(subject)) {
            const auto figures =
                std::count_if(list.begin(), list.end(), [](const auto& t) { return !t->FigureImage().empty(); });
            EXPECT_GE(static_cast<std::size_t>(figures), GetParam().minFiguresPerSubject) << subject << ": figures";
        }
    }
}

TEST_P(BankContent, EveryQuestionIsWellFormed) {
    // Shared by all subjects, so an exact repeat fails even across libraries, while the
    // near-duplicate test compares within one subject.
    std::set<std::string> stems;
    for (const std::string& subject : kSubjects) {
        const TimuList& list = Library(subject);
        for (std::size_t q = 0; q < list.size(); ++q) {
            const Timu& t = *list[q];
            // Attaches the subject, index and stem to every failure in this pass of the loop.
            SCOPED_TRACE(subject + " question " + std::to_string(q) + ": " + t.StemText());
            EXPECT_LE(CodePoints(t.StemText()), 120u);
            EXPECT_TRUE(stems.insert(t.StemText()).second) << "repeated stem";
            // Four options need three wrong answers beside the right one. Being fatal, this ends
            // the whole test, so later questions go unchecked until it passes.
            ASSERT_GE(t.errorStr.size(), 3u);
            std::set<std::string> shown;
            for (int value = 0; value < 4; ++value) {
                const std::string option = t.OptionText(value);
                EXPECT_FALSE(option.empty());
                EXPECT_LE(CodePoints(option), 40u) << option;
                EXPECT_TRUE(shown.insert(option).second) << "option repeated: " << option;
            }
            // The list may hold more than three wrong answers, so every entry is compared with the
            // right one directly.
            for (const std::string& wrong : t.errorStr) EXPECT_NE(wrong, t.rightStr) << "right option among the wrong";
            EXPECT_FALSE(t.explanation.empty());
            if (!t.FigureImage().empty()) {
                // A figure that cannot be opened leaves the text empty, which SvgFault reports as
                // "no <svg> element", so missing files fail too.
                std::ifstream in(kAssets / t.FigureImage());
                std::stringstream svg;
                svg << in.rdbuf();
                EXPECT_EQ(SvgFault(svg.str()), "") << t.FigureImage();
            }
        }
    }
}

// A paper draws from one library, so repeats are looked for within each subject.
TEST_P(BankContent, NoSubjectAsksTheSameQuestionTwice) {
    for (const std::string& subject : kSubjects) {
        const TimuList& list = Library(subject);
        // The indices refer to the list passed in, so they can be used on `list` directly. The
        // failure is not fatal, so one run names every pair.
        for (const bank_checks::NearDuplicate& d : bank_checks::FindNearDuplicates(list)) {
            ADD_FAILURE() << subject << " questions " << d.first << " and " << d.second << ": " << d.reason << "\n  "
                          << list[d.first]->StemText() << "\n  " << list[d.second]->StemText();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, BankContent,
                         ::testing::Values(BankRule{"normal.json", 100, 8}, BankRule{"easy.json", 50, 3}));

// Fills just what FindNearDuplicates reads: the stem, the right answer and the wrong ones. The
// explanation stays unset, so such a question would not pass the well-formed test.
std::shared_ptr<Timu> Question(const std::string& stem, const std::string& right, std::vector<std::string> wrong) {
    auto t = std::make_shared<Timu>();
    t->tiganParts = {{stem, ""}};
    t->rightStr = right;
    t->errorStr = std::move(wrong);
    return t;
}

TEST(NearDuplicates, CatchesRepeatsAndLetsDifferentQuestionsThrough) {
    struct Case {
        const char* what;
        std::shared_ptr<Timu> a, b;
        const char* reason;  // empty when the pair is fair
    };
    // The cell membrane stems normalise to 14 code points, which allows 14 / 7 = 2 edits, exactly
    // the two characters that differ. The sums normalise to 6, which allows none, so × against +
    // keeps them apart even though their options all become "#". In the political system pair, 6
    // of the shorter stem's 9 character pairs recur, and 12 >= 9 makes it one topic. The two "has"
    // sentences share only "students" out of 4 and 3 words, and 2 < 3 lets them pass.
    const std::vector<Case> cases = {
        {"numbers swapped in the stem",
         Question("去年某商品价值为24元，今年社会劳动生产率提高50%，该商品今年价值为", "16元", {"36元", "12元", "24元"}),
         Question("去年某商品价值为30元，今年社会劳动生产率提高25%，该商品今年价值为", "24元", {"37.5元", "30元", "20元"}),
         "stems differ only in numbers or punctuation"},
        {"only spaces, case and punctuation differ",
         Question("Look! The children ____ kites in the park.", "are flying", {"fly", "flew", "have flown"}),
         Question("look, the children ____ kites in the park", "are flying", {"flies", "flew", "has flown"}),
         "stems differ only in numbers or punctuation"},
        {"one word changed over the same statements",
         Question("下列关于细胞膜的叙述，正确的是", "主要由脂质和蛋白质组成", {"只含蛋白质", "是全透性的", "不能进行信息交流"}),
         Question("下列关于细胞膜的叙述，错误的是", "是全透性的", {"主要由脂质和蛋白质组成", "具有流动性", "能进行信息交流"}),
         "stems differ in 2 characters over shared options"},
        {"the same answer to the same topic, worded anew",
         Question("我国的根本政治制度是", "人民代表大会制度", {"民族区域自治制度", "基层群众自治制度", "政治协商制度"}),
         Question("下列属于我国根本政治制度的是", "人民代表大会制度", {"多党合作制度", "民主集中制", "人民民主专政"}),
         "same right answer to the same topic"},
        {"an instruction stem reused over different options",
         Question("下列句子中，引号内成语使用恰当的一项是", "修改后的方案“差强人意”", {"事迹“罄竹难书”", "“七月流火”的盛夏", "简直是“不刊之论”"}),
         Question("下列句子中，引号内成语使用恰当的一句是", "他每天“安步当车”", {"作文“文不加点”", "球迷们“弹冠相庆”", "堪称“明日黄花”"}),
         ""},
        {"one character apart, a different question",
         Question("世界上面积最大的大洋是哪一个？", "太平洋", {"大西洋", "印度洋", "北冰洋"}),
         Question("世界上面积最大的大洲是哪一个？", "亚洲", {"非洲", "欧洲", "北美洲"}), ""},
        {"a different sum", Question("心算：25 × 4 = ？", "100", {"29", "104", "90"}),
         Question("心算：25 + 4 = ？", "29", {"100", "21", "31"}), ""},
        {"the same word answering different topics",
         Question("I still remember the day ____ we spent together.", "that", {"when", "where", "what"}),
         Question("It was in this small room ____ the writer wrote his first novel.", "that", {"where", "which", "when"}),
         ""},
        {"the same word in two sentences that share only short common words",
         Question("He is the only one of the students who ____ been to Tibet.", "has", {"have", "is", "are"}),
         Question("Each of the students ____ a dictionary.", "has", {"have", "are", "having"}), ""},
        {"the same quantity on one topic, by chance",
         Question("1 mol CO₂中含有氧原子的物质的量为", "2 mol", {"1 mol", "3 mol", "0.5 mol"}),
         Question("在反应2H₂O₂=2H₂O+O₂中，每生成1 mol O₂转移电子的物质的量为", "2 mol", {"1 mol", "4 mol", "0.5 mol"}),
         ""},
    };
    for (const Case& c : cases) {
        // A library of two questions has a single pair, so at most one finding can come back.
        const std::vector<bank_checks::NearDuplicate> found = bank_checks::FindNearDuplicates({c.a, c.b});
        if (*c.reason == '\0') {
            EXPECT_TRUE(found.empty()) << c.what << ": " << (found.empty() ? "" : found[0].reason);
        } else {
            // Fatal because the next line reads found[0].
            ASSERT_EQ(found.size(), 1u) << c.what;
            EXPECT_EQ(found[0].reason, c.reason) << c.what;
        }
    }
}

// One sound figure, then a crossed nesting, a root left open, and a text without the root element.
// The first also shows that a self-closing tag and a tag inside a comment do not disturb the
// nesting.
TEST(SvgFault, CatchesBrokenFigures) {
    EXPECT_EQ(SvgFault(R"(<svg viewBox="0 0 8 5"><g><line/></g><!-- <x> --></svg>)"), "");
    EXPECT_EQ(SvgFault(R"(<svg viewBox="0 0 8 5"><g></svg>)"), "mismatched </svg>");
    EXPECT_EQ(SvgFault(R"(<svg viewBox="0 0 8 5"><text>a</text>)"), "unclosed <svg>");
    EXPECT_EQ(SvgFault("<g/>"), "no <svg> element");
}

}  // namespace
}  // namespace varunel
