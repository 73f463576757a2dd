// The percentile shown to the player: the two shaping cubics, the cap above 0.97, and that the capped value
// leaves the game's random sources exactly where they were.

#include <gtest/gtest.h>

#include <vector>

#include "results/PercentShaping.h"
#include "results/ScoreToRank.h"
#include "services/ExpandRandom.h"

namespace varunel {
namespace {

TEST(PercentShaping, ShapesLowAndHighResults) {
    struct Case {
        float raw;
        float shaped;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {0.25f, 0.34375f}, {0.5f, 0.5f}, {0.75f, 0.889068603515625f}, {1, 1}}) {
        EXPECT_EQ(PercentShaping::Shape(c.raw), c.shaped) << c.raw;
    }
    EXPECT_FLOAT_EQ(PercentShaping::GetHeightcore(0.3f), 3 * 0.09f - 2 * 0.027f);
    EXPECT_FLOAT_EQ(PercentShaping::GetLowScore(0.3f), 2 * 0.027f - 3 * 0.09f + 0.6f);
    EXPECT_EQ(PercentShaping::Shaped(0.75f), 0.889068603515625f);
    // The cap begins at about 0.8616.
    EXPECT_LT(PercentShaping::Shape(0.861f), 0.97f);
    EXPECT_GT(PercentShaping::Shape(0.862f), 0.97f);
}

TEST(PercentShaping, EveryCappedResultIsTheSameValueFromSourcesStartedAt100) {
    Expand::SetRandomSeed(100);
    const float expected = 0.97f + Expand::GetRandom(0.0f, 0.02f, true);
    Expand::SetRandomSeed2TrueRandom(4321);
    Expand::SetRandomSeed(8765);
    for (float raw : {0.862f, 0.9f, 0.99f, 1.0f}) EXPECT_EQ(PercentShaping::Shaped(raw), expected) << raw;
    EXPECT_GE(expected, 0.97f);
    EXPECT_LE(expected, 0.99f);

    // Two subjects above the table's top (raw 1) and a raw 0.9 show the same percent.
    ScoreToRank::rankDataDict = {{"甲", {{1, 10}, {2, 90}}}, {"乙", {{1, 1}}}};
    EXPECT_EQ(PercentShaping::GetPercent("甲", 3), PercentShaping::GetPercent("乙", 2));
    EXPECT_EQ(PercentShaping::GetPercent("甲", 3), PercentShaping::Shaped(0.9f));
    ScoreToRank::rankDataDict.clear();
}

TEST(PercentShaping, ACappedResultLeavesBothRandomSourcesAsTheyWere) {
    Expand::SetRandomSeed2TrueRandom(1234);
    Expand::SetRandomSeed(5678);
    (void)Expand::GetRandom(0, 100, false);  // the shared generator now holds the true source's state
    const RandomState trueBefore = Expand::trueRandomState;
    const RandomState staticBefore = Expand::staticRandomState;
    const RandomState sharedBefore = RandomGenerator::Shared().State();

    (void)PercentShaping::Shaped(1.0f);

    EXPECT_EQ(Expand::trueRandomState, trueBefore);
    EXPECT_EQ(Expand::staticRandomState, staticBefore);
    EXPECT_EQ(RandomGenerator::Shared().State(), sharedBefore);

    // And so the draws after a top result are the ones the run would have made anyway, not the fixed
    // sequence of a source started from 100.
    std::vector<int> after;
    for (int i = 0; i < 8; ++i) after.push_back(Expand::GetRandom(0, 1000000, false));
    Expand::trueRandomState = trueBefore;
    std::vector<int> without;
    for (int i = 0; i < 8; ++i) without.push_back(Expand::GetRandom(0, 1000000, false));
    EXPECT_EQ(after, without);
    Expand::SetRandomSeed2TrueRandom(100);
    std::vector<int> fromHundred;
    for (int i = 0; i < 8; ++i) fromHundred.push_back(Expand::GetRandom(0, 1000000, false));
    EXPECT_NE(after, fromHundred);
}

}  // namespace
}  // namespace varunel
