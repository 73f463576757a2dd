/*
 * Pins the rules of the exam paper with small tables of worked cases: how a figure is sized, how
 * options are lettered and how a paper is scored. The questions come from a local builder whose
 * order list decides which answer stands on which line. The two chance-based tests put the
 * generators into fixed states, draw many times and compare the counts with their expected values,
 * within a tolerance.
 */
#include "exam/paper/PaperRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "exam/paper/CheatAids.h"
#include "exam/paper/ExaminationPanel.h"
#include "services/ExpandRandom.h"

namespace varunel {
namespace {

TEST(PaperRules, FiguresWiderThanTheSheetAreScaledDownKeepingTheirAspect) {
    struct Case {
        Vector2 natural, shown;
    };
    const Case cases[] = {
        {{1000, 500}, {783, 391.5f}},
        {{800, 500}, {783, 489.375f}},
        {{783, 300}, {783, 300}},
        {{700, 400}, {700, 400}},
    };
    // The width limit is 783: an 800x500 figure becomes 783 wide and 500 * 783 / 800 = 489.375
    // high. A width of 783 or less passes through unchanged.
    for (const Case& c : cases) {
        const Vector2 shown = paper::FigureSize(c.natural);
        EXPECT_FLOAT_EQ(shown.x, c.shown.x) << c.natural.x << "x" << c.natural.y;
        EXPECT_FLOAT_EQ(shown.y, c.shown.y) << c.natural.x << "x" << c.natural.y;
    }
}

TEST(PaperRules, AFigureTooTallForThePageShrinksButNotBelowAThird) {
    struct Case {
        Vector2 shown;
        float overflow;
        Vector2 fitted;
    };
    const Case cases[] = {
        {{783, 489}, 0, {783, 489}},          // the page fits: unchanged
        {{783, 489}, -50, {783, 489}},        // room to spare: not enlarged
        {{800, 500}, 100, {640, 400}},        // 100 units too tall: 100 shorter, aspect kept
        {{600, 300}, 290, {200, 100}},        // more than it could give: a third of its height
    };
    for (const Case& c : cases) {
        // Taking 290 off a figure 300 high would leave 10, so the floor of 300 / 3 = 100 applies
        // instead, and the width follows the aspect to 600 / 3 = 200.
        const Vector2 fitted = paper::FitFigureToPage(c.shown, c.overflow);
        EXPECT_FLOAT_EQ(fitted.x, c.fitted.x) << c.overflow;
        EXPECT_FLOAT_EQ(fitted.y, c.fitted.y) << c.overflow;
    }
}

// Each entry of order is an answer value: 0 stands for rightStr and n from 1 to 3 for errorStr[n -
// 1]. An entry's position is its line on the page, and select holds such a position, or -1 for no
// answer.
Timu Question(std::vector<int> order, int select = -1) {
    Timu q;
    q.tiganParts = {{"'x'", ""}};
    q.rightStr = "对\n的";
    q.errorStr = {"错一", "错二", "错三", "错四"};
    q.order = std::move(order);
    q.select = select;
    return q;
}

TEST(PaperRules, OptionLinesFollowTheOrderAndDropLineBreaks) {
    const Timu q = Question({2, 0, 3, 1});
    EXPECT_EQ(paper::OptionLine(q, 0), "A.错二");
    EXPECT_EQ(paper::OptionLine(q, 1), "B.对的");
    EXPECT_EQ(paper::OptionLine(q, 2), "C.错三");
    EXPECT_EQ(paper::OptionLine(q, 3), "D.错一");
    EXPECT_EQ(paper::PageTitle(0), "第 1 题");
    EXPECT_EQ(paper::PageTitle(4), "第 5 题");
}

TEST(PaperRules, OnlyATickOnTheRightOptionScores) {
    TimuList timus;
    // order[1] is 0, so a tick at position 1 is right; the next question has the same order, but
    // its tick at 0 meets value 1.
    timus.push_back(std::make_shared<Timu>(Question({1, 0, 2, 3}, 1)));   // right
    timus.push_back(std::make_shared<Timu>(Question({1, 0, 2, 3}, 0)));   // wrong
    timus.push_back(std::make_shared<Timu>(Question({0, 1, 2, 3}, -1)));  // unanswered
    timus.push_back(std::make_shared<Timu>(Question({3, 2, 1, 0}, 3)));   // right
    EXPECT_EQ(paper::CountRightAnswers(timus), 2);
    for (auto& q : timus) q->select = -1;
    EXPECT_EQ(paper::CountRightAnswers(timus), 0);
}

TEST(PaperRules, TheOptionShuffleGivesEveryOrderOfFourAboutEquallyOften) {
    RandomGenerator::Shared().SetState(RandomState{{7, 70, 700, 7000}});
    std::map<std::vector<int>, int> seen;
    constexpr int kDraws = 24000;
    for (int i = 0; i < kDraws; ++i) {
        const std::vector<int> order = ExaminationPanel::GetRandomList(std::vector<int>{0, 1, 2, 3});
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Sorting undoes the shuffle, so a lost or doubled option is caught before the order is
        // counted.
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        ++seen[order];
    }
    ASSERT_EQ(seen.size(), 24u);
    // 24000 draws over 4! = 24 orders give 1000 each; the standard deviation is about 31, so 150
    // leaves nearly five of them.
    for (const auto& [order, n] : seen) EXPECT_NEAR(n, kDraws / 24, 150);
}

// Each aid over many rolls: how often it reveals the right option, and that a miss is spread evenly
// over the three wrong ones.
TEST(CheatAids, EachAidRevealsTheRightOptionAtItsChance) {
    Expand::trueRandomState = RandomState{{11, 110, 1100, 11000}};
    RandomGenerator::Shared().SetState(RandomState{{12, 120, 1200, 12000}});
    const std::vector<int> order = {2, 3, 0, 1};  // the right option sits at C
    constexpr int kRolls = 20000;
    for (const cheat::Aid& aid : cheat::kAids) {
        SCOPED_TRACE(aid.name);
        int right = 0;
        std::map<int, int> wrong;
        for (int i = 0; i < kRolls; ++i) {
            // Reveal answers with a position on the page, not an answer value, so a hit is
            // position 2, where order holds 0.
            const int position = cheat::Reveal(order, aid.chance);
            ASSERT_GE(position, 0);
            ASSERT_LE(position, 3);
            if (position == 2) ++right;
            else ++wrong[position];
        }
        // The chance is a percentage. Hits may stray by 20000 / 50 = 400 rolls, and each wrong
        // position by 334 from a third of the misses.
        EXPECT_NEAR(right, kRolls * aid.chance / 100, kRolls / 50);
        for (const auto& [position, n] : wrong) EXPECT_NEAR(n, (kRolls - right) / 3, kRolls / 60 + 1) << position;
    }
    EXPECT_EQ(cheat::kAids[2].chance, 100);
    EXPECT_EQ(ExaminationPanel::GetOptions(2), "C");
}

}  // namespace
}  // namespace varunel
