// The delivered banks meet what the exam and the players rely on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exam/TimuBank.h"

namespace varunel {
namespace {

const std::filesystem::path kAssets = VARUNEL_ASSETS_DIR;
const std::vector<std::string> kSubjects = {"语文", "数学", "外语", "物理", "化学", "生物", "政治", "历史", "地理"};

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
    std::vector<std::string> open;
    for (std::size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i + 1)) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = text.find("-->", i);
            if (i == std::string::npos) return "unclosed comment";
            continue;
        }
        const std::size_t end = text.find('>', i);
        if (end == std::string::npos) return "unclosed tag";
        const std::string tag = text.substr(i + 1, end - i - 1);
        if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
        if (tag[0] == '/') {
            const std::string name = tag.substr(1, tag.find_first_of(" \t\r\n") - 1);
            if (open.empty() || open.back() != name) return "mismatched </" + name + ">";
            open.pop_back();
        } else if (tag.back() != '/') {
            open.push_back(tag.substr(0, tag.find_first_of(" \t\r\n/")));
        }
    }
    return open.empty() ? "" : "unclosed <" + open.back() + ">";
}

struct BankRule {
    const char* file;
    std::size_t minPerSubject;
    std::set<std::string> subjectsWithFigures;  // each needs at least three questions with a figure
};

void PrintTo(const BankRule& rule, std::ostream* os) { *os << rule.file; }

class BankContent : public ::testing::TestWithParam<BankRule> {};

TEST_P(BankContent, EverySubjectIsThereWithEnoughWellFormedQuestions) {
    const BankRule& rule = GetParam();
    TimuBankLoad bank = LoadTimuBank(kAssets / "data/banks" / rule.file, kAssets, rule.file);
    ASSERT_TRUE(bank.ok()) << bank.error;
    TimuDic dic;
    ASSERT_TRUE(IndexTimuLibs(bank.libs, dic, rule.file));

    std::set<std::string> stems;
    for (const std::string& subject : kSubjects) {
        SCOPED_TRACE(subject);
        ASSERT_TRUE(dic.count(subject)) << "no library";
        const TimuList& list = *dic.at(subject);
        EXPECT_GE(list.size(), rule.minPerSubject);
        int figures = 0;
        for (std::size_t q = 0; q < list.size(); ++q) {
            const Timu& t = *list[q];
            SCOPED_TRACE("question " + std::to_string(q) + ": " + t.StemText());
            EXPECT_LE(CodePoints(t.StemText()), 120u);
            EXPECT_TRUE(stems.insert(t.StemText()).second) << "repeated stem";
            ASSERT_GE(t.errorStr.size(), 3u);
            std::set<std::string> shown;
            for (int value = 0; value < 4; ++value) {
                const std::string option = t.OptionText(value);
                EXPECT_FALSE(option.empty());
                EXPECT_LE(CodePoints(option), 40u) << option;
                EXPECT_TRUE(shown.insert(option).second) << "option repeated: " << option;
            }
            for (const std::string& wrong : t.errorStr) EXPECT_NE(wrong, t.rightStr) << "right option among the wrong";
            EXPECT_FALSE(t.explanation.empty());
            if (!t.FigureImage().empty()) {
                ++figures;
                std::ifstream in(kAssets / t.FigureImage());
                std::stringstream svg;
                svg << in.rdbuf();
                EXPECT_EQ(SvgFault(svg.str()), "") << t.FigureImage();
            }
        }
        if (rule.subjectsWithFigures.count(subject)) {
            EXPECT_GE(figures, 3);
        }
    }
    EXPECT_EQ(bank.libs.size(), kSubjects.size()) << "a library that no subject uses";
}

INSTANTIATE_TEST_SUITE_P(Banks, BankContent,
                         ::testing::Values(BankRule{"normal.json", 30, {"数学", "物理", "化学", "生物", "地理"}},
                                           BankRule{"easy.json", 20, {}}));

TEST(SvgFault, CatchesBrokenFigures) {
    EXPECT_EQ(SvgFault(R"(<svg viewBox="0 0 8 5"><g><line/></g><!-- <x> --></svg>)"), "");
    EXPECT_EQ(SvgFault(R"(<svg viewBox="0 0 8 5"><g></svg>)"), "mismatched </svg>");
    EXPECT_EQ(SvgFault(R"(<svg viewBox="0 0 8 5"><text>a</text>)"), "unclosed <svg>");
    EXPECT_EQ(SvgFault("<g/>"), "no <svg> element");
}

}  // namespace
}  // namespace varunel
