// The score table's parser and its mid-rank percentile, and the fallbacks for a subject it does not list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/PercentCurve.h"
#include "results/ScoreToRank.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

class ScoreTable : public ::testing::Test {
protected:
    void SetUp() override {
        ScoreToRank::rankDataDict.clear();
        ScoreToRank::curveLookup = nullptr;
    }
    void TearDown() override { SetUp(); }
    varunel::testing::LogCapture log;
};

// 10 (4 candidates), 20 (6) and 30 (10); row cells are tab-separated counts that add up.
constexpr const char* kTable = "科目得分/得分\t甲\t乙\n"
                               "测试得分/10\t1\t3\n"
                               "测试得分/20\t6\n"
                               "测试得分/30\t4\t6\t\n"
                               "奇数得分/7\t5\n"
                               "奇数得分/9\t5\n";

TEST_F(ScoreTable, MidRankPercentiles) {
    ScoreToRank::Init(kTable);
    struct Case {
        const char* subject;
        int score;
        float raw;
    };
    const std::vector<Case> cases = {
        {"测试", 20, 0.35f},  // (4 + 6/2) / 20
        {"测试", 25, 0.5f},   // everyone at 10 and 20 is below
        {"测试", 10, 0.1f},
        {"测试", 30, 0.75f},  // (10 + 10/2) / 20
        {"测试", 35, 1.0f},   // above the table
        {"测试", 5, 0.0f},    // below it
        {"测试", 0, 0.0f},
        {"奇数", 7, 0.2f},    // 5 at the exact score counts 2: 2 / 10
        {"奇数", 9, 0.7f},    // (5 + 2) / 10
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ScoreToRank::GetPercent(c.subject, c.score), c.raw) << c.subject << " " << c.score;
    }
}

TEST_F(ScoreTable, ScoreZeroIsZeroEvenWhenTheTableHasIt) {
    ScoreToRank::Init("header\n测试得分/0\t10\n测试得分/1\t10\n");
    EXPECT_EQ(ScoreToRank::GetPercent("测试", 0), 0.0f);
    EXPECT_FLOAT_EQ(ScoreToRank::GetPercent("测试", 1), 0.75f);
}

TEST_F(ScoreTable, RowsAreReadAsTheFormatSays) {
    struct Case {
        const char* line;
        const char* subject;  // "" when the line must be dropped
        int score;
        int candidates;
    };
    const std::vector<Case> cases = {
        {"物理得分/87\t120\t95\t33", "物理", 87, 248},
        {"物理得分/87\t120\r", "物理", 87, 120},                // a Windows line end
        {"物理得分/ 87 \t +5\t-2\tx\t\t", "物理", 87, 3},       // blanks, signs, text and empty cells
        {"物理得分/87", "物理", 87, 0},                         // a score with nobody at it
        {"得分物理得分/4\t1", "物理", 4, 1},                    // every 得分 is removed
        {"物理得分/87\t1/2\t3", "物理", 87, 1},                 // only the first two fields count
        {"物理/87\t120", "", 0, 0},                             // not a score row
        {"物理得分87\t120", "", 0, 0},                          // no "/"
        {"物理得分/x\ty", "", 0, 0},                            // no integer
        {"物理得分/99999999999\t5", "物理", 5, 0},              // too large for 32 bits: the next cell is the score
        {"物理得分/1\t2147483647\t1", "", 0, 0},                // a count no total can hold
    };
    for (const Case& c : cases) {
        ScoreToRank::rankDataDict.clear();
        ScoreToRank::Init(std::string("header\n") + c.line);
        SCOPED_TRACE(c.line);
        if (std::string(c.subject).empty()) {
            EXPECT_TRUE(ScoreToRank::rankDataDict.empty());
            continue;
        }
        ASSERT_EQ(ScoreToRank::rankDataDict.size(), 1u);
        const auto& counts = ScoreToRank::rankDataDict.at(c.subject);
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_EQ(counts.begin()->first, c.score);
        EXPECT_EQ(counts.begin()->second, c.candidates);
    }
}

TEST_F(ScoreTable, TheHeaderIsSkippedARepeatedScoreKeepsItsFirstRowAndASecondInitChangesNothing) {
    ScoreToRank::Init("测试得分/1\t99\n测试得分/2\t4\n测试得分/2\t100\n\n测试得分/3\t6\n");
    EXPECT_EQ(ScoreToRank::rankDataDict.at("测试"), (ScoreToRank::Counts{{2, 4}, {3, 6}}));
    ScoreToRank::Init("header\n测试得分/2\t50\n测试得分/3\t50\n");
    EXPECT_EQ(ScoreToRank::rankDataDict.at("测试"), (ScoreToRank::Counts{{2, 4}, {3, 6}}));
    ScoreToRank::Init("测试得分/4\t1");  // a single line is only a header
    EXPECT_EQ(ScoreToRank::rankDataDict.at("测试").size(), 2u);
}

const PercentCurve* LinearCurve(const std::string& name) {
    static const PercentCurve curve({{0, 0}, {4, 0.8f}});
    return name == "曲线" ? &curve : nullptr;
}

TEST_F(ScoreTable, ASubjectMissingFromTheTableUsesItsCurveOrTheMiddle) {
    ScoreToRank::Init(kTable);
    ScoreToRank::curveLookup = &LinearCurve;
    EXPECT_FLOAT_EQ(ScoreToRank::GetPercent("曲线", 1), 0.2f);
    EXPECT_TRUE(log.Has(LogKind::Error, {"没有关卡：曲线"}));
    EXPECT_EQ(ScoreToRank::GetPercent("无", 3), 0.5f);
    EXPECT_TRUE(log.Has(LogKind::Error, {"没有关卡：无"}));
    EXPECT_TRUE(log.Has(LogKind::Log, {"未配置分数无"}));
}

TEST_F(ScoreTable, ASubjectCountingNobodyGivesTheMiddleInsteadOfDividingByZero) {
    ScoreToRank::Init("header\n空得分/1\t0\n空得分/2\t0\n");
    EXPECT_EQ(ScoreToRank::GetPercent("空", 1), 0.5f);
    EXPECT_EQ(log.Count(LogKind::Error, "空"), 1);
}

TEST(PercentCurveFile, PointsAreJoinedByLinesAndBadFilesNameTheirFault) {
    const auto curves = ParsePercentCurves(R"({"curves": [{"name": "语文", "points": [[5, 1], [0, 0], [2, 0.5]]}]})");
    ASSERT_TRUE(curves);
    const PercentCurve& c = curves->at(0).curve;
    EXPECT_FLOAT_EQ(c.Evaluate(1), 0.25f);
    EXPECT_FLOAT_EQ(c.Evaluate(3.5f), 0.75f);
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(9), 1.0f);

    for (const char* bad : {"[]", R"({"curves": [{"points": []}]})", R"({"curves": [{"name": "a", "points": [[1]]}]})",
                            R"({"curves": [{"name": "a", "points": []}, {"name": "a", "points": []}]})"}) {
        std::string why;
        EXPECT_FALSE(ParsePercentCurves(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

}  // namespace
}  // namespace varunel
