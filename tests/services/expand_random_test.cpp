/*
 * Checks the generator and the draws that Expand builds on it. Expand keeps two saved states, the
 * static and the true source, and both run through one shared generator: a draw loads the chosen
 * state, advances it and saves it back. Since these states outlive a single test, the tests that
 * draw through Expand in this process seed their source first. Statistical checks use fixed seeds,
 * so they give the same result on each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "services/ExpandRandom.h"

namespace varunel {
namespace {

// Advances the chosen source by count draws. The wide range makes it unlikely that two different
// sequences agree by chance.
std::vector<int> Draws(bool bySeedStatic, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(Expand::GetRandom(0, 1000000, bySeedStatic));
    return values;
}

TEST(RandomGenerator, MatchesThePublishedXoshiro128StarStarSequence) {
    RandomGenerator g;
    g.SetState({{1, 2, 3, 4}});
    // The first output is rotl(2 * 5, 7) * 9 = 1280 * 9 = 11520, taken from the second state word.
    // The step then turns that word into 2 ^ (3 ^ 1) = 0, which is why the second output is 0.
    const std::array<std::uint32_t, 6> expected = {11520u, 0u, 5927040u, 70819200u, 2031721883u, 1637235492u};
    for (std::uint32_t e : expected) EXPECT_EQ(g.NextBits(), e);
}

TEST(RandomGenerator, StateRestoresTheSequence) {
    RandomGenerator g;
    g.Seed(42);
    g.NextBits();
    // Saved after one draw, so the test restores a point inside the sequence and not just the
    // seed.
    const RandomState saved = g.State();
    const std::uint32_t a = g.NextBits(), b = g.NextBits();
    g.SetState(saved);
    EXPECT_EQ(g.NextBits(), a);
    EXPECT_EQ(g.NextBits(), b);
    RandomGenerator zero;
    zero.Seed(0);
    // An all-zero state would map to itself and yield zeros for ever, so even seed 0 has to give
    // something else.
    EXPECT_NE(zero.State(), RandomState{});
}

// The child is a new run of this test binary, so nothing has set the sources yet: they must draw at once (an
// all-zero state made the integer draw loop for ever).
TEST(ExpandRandomDeathTest, AFreshProcessDrawsFromEverySourceAtOnce) {
    // This style starts the binary anew for the child. A plain fork would inherit the states that
    // earlier tests had already seeded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child can report only through its exit code, so each check is folded into one flag.
    EXPECT_EXIT(
        {
            const RandomState zero{};
            bool usable = Expand::staticRandomState != zero && Expand::trueRandomState != zero &&
                          RandomGenerator::Shared().State() != zero &&
                          Expand::staticRandomState != Expand::trueRandomState;
            if (usable) {
                // Holds 100 draws from both sources together; more than 10 different values rules
                // out a source pair stuck on a few numbers.
                std::set<int> seen;
                for (int i = 0; i < 50; ++i) {
                    for (bool isStatic : {false, true}) {
                        const int r = Expand::GetRandom(0, 100, isStatic);
                        usable = usable && r >= 0 && r < 100;
                        seen.insert(r);
                    }
                    const int direct = RandomGenerator::Shared().Range(0, 100);
                    usable = usable && direct >= 0 && direct < 100;
                }
                usable = usable && seen.size() > 10;
            }
            std::exit(usable ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ExpandRandom, ReseedingRepeatsTheSameValues) {
    Expand::SetRandomSeed(100);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Expand::GetRandom(0.0f, 0.02f, true));
    Expand::SetRandomSeed(100);
    // Exact comparison is right for these floats: the same state goes through the same arithmetic.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Expand::GetRandom(0.0f, 0.02f, true), first[i]);
    for (float v : first) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 0.02f);
    }
}

TEST(ExpandRandom, SourcesAreIndependent) {
    Expand::SetRandomSeed(1);
    Expand::SetRandomSeed2TrueRandom(2);
    // A copy of the state, so the draws below cannot change it.
    const RandomState trueBefore = Expand::trueRandomState;
    const std::vector<int> staticAlone = Draws(true, 5);
    EXPECT_EQ(Expand::trueRandomState, trueBefore);
    const RandomState staticBefore = Expand::staticRandomState;
    const std::vector<int> trueAlone = Draws(false, 5);
    EXPECT_EQ(Expand::staticRandomState, staticBefore);

    // Interleaved draws give each source the sequence it gives alone.
    Expand::SetRandomSeed(1);
    Expand::SetRandomSeed2TrueRandom(2);
    std::vector<int> staticMixed, trueMixed;
    // Alternating forces the shared generator to change state at each draw, so a state that was
    // not saved or loaded would show up as a wrong sequence.
    for (int i = 0; i < 5; ++i) {
        trueMixed.push_back(Expand::GetRandom(0, 1000000, false));
        staticMixed.push_back(Expand::GetRandom(0, 1000000, true));
    }
    EXPECT_EQ(staticMixed, staticAlone);
    EXPECT_EQ(trueMixed, trueAlone);
    // Guards against both sources sharing one state, which the comparisons above might not reveal.
    EXPECT_NE(staticAlone, trueAlone);
}

TEST(ExpandRandom, DirectDrawsContinueTheLastSourceWithoutSavingIt) {
    // The static source is seeded last because seeding also loads the shared generator, and the
    // direct draw below must continue that source.
    Expand::SetRandomSeed2TrueRandom(9);
    Expand::SetRandomSeed(7);
    const RandomState saved = Expand::staticRandomState;
    const int first = Expand::GetRandom(0, 1000000, true);
    Expand::SetRandomSeed(7);
    EXPECT_EQ(RandomGenerator::Shared().Range(0, 1000000), first);  // the shared generator holds the static state
    // A direct draw moves the generator but not the saved state, so the next draw through Expand
    // starts from the old state again.
    EXPECT_EQ(Expand::staticRandomState, saved);
    EXPECT_EQ(Expand::GetRandom(0, 1000000, true), first);  // and the source repeats that number
}

TEST(ExpandRandom, IntegerDrawsNeverReachTheUpperBound) {
    Expand::SetRandomSeed2TrueRandom(3);
    std::set<int> seen;
    // Each of the 100 values is expected about 200 times, so one that never appears means a gap in
    // the range.
    for (int i = 0; i < 20000; ++i) {
        const int v = Expand::GetRandom(0, 100, false);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 100);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 100u);
    // An empty range returns its bound.
    EXPECT_EQ(Expand::GetRandom(5, 5, false), 5);
    for (int i = 0; i < 1000; ++i) {
        const int v = Expand::GetRandom(10, 7, false);  // mirrored: 7 < v <= 10
        ASSERT_GT(v, 7);
        ASSERT_LE(v, 10);
        // The span of 4294967295 does not fit an int, so the draw has to compute it without signed
        // overflow.
        const int wide = Expand::GetRandom(INT32_MIN, INT32_MAX, false);
        ASSERT_LT(wide, INT32_MAX);
    }
}

TEST(ExpandRandom, FloatDrawsCanReachBothBounds) {
    EXPECT_EQ(FloatFromBits(0u, 0.0f, 100.0f), 0.0f);
    // All bits set must give the upper bound exactly, which is why the float tests use "at most"
    // where integer draws use "less than".
    EXPECT_EQ(FloatFromBits(0xFFFFFFFFu, 0.0f, 100.0f), 100.0f);
    // Neither bound is exact in binary, so this would catch a rounding error that ends beside the
    // upper one.
    EXPECT_EQ(FloatFromBits(0xFFFFFFFFu, 0.1f, 0.3f), 0.3f);
    EXPECT_EQ(FloatFromBits(0x80000000u, -1.0f, 1.0f), FloatFromBits(0x80000000u, -1.0f, 1.0f));
    Expand::SetRandomSeed2TrueRandom(4);
    for (int i = 0; i < 10000; ++i) {
        const float v = Expand::GetRandom(-2.5f, 2.5f, false);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 2.5f);
    }
}

TEST(ExpandRandom, ProbabilityZeroNeverAndHundredAlways) {
    Expand::SetRandomSeed2TrueRandom(5);
    for (int i = 0; i < 5000; ++i) {
        // Whole numbers are percentages. 0 must fail and 100 must succeed on each draw, so neither
        // end may be off by one.
        ASSERT_FALSE(Expand::GetProbability(0, false));
        ASSERT_TRUE(Expand::GetProbability(100, false));
        ASSERT_FALSE(Expand::GetProbability(0.0f, false));
        ASSERT_FALSE(Expand::Probability(0.0f, false));
    }
    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += Expand::GetProbability(30, false) ? 1 : 0;
    // The standard deviation is about 46 hits, so the margin of 300 is more than six of them.
    EXPECT_NEAR(hits, 3000, 300);
}

TEST(ExpandRandom, WeightedWalkBoundaries) {
    struct Case {
        std::vector<int> weights;
        int r;
        int index;
    };
    // A weight counts as 10000 steps, and the first index whose running total is at least r wins.
    // For {2, 0, 1} the totals are 20000, 20000 and 30000, so 20000 picks 0 and 20001 passes the
    // zero weight and picks 2. With r = 0 a leading zero weight can win. An r beyond the total
    // picks the last index, and an empty list gives -1.
    const Case cases[] = {
        {{1, 1}, 0, 0},      {{1, 1}, 1, 0},      {{1, 1}, 10000, 0}, {{1, 1}, 10001, 1},
        {{1, 1}, 19999, 1},  {{0, 5}, 0, 0},      {{0, 5}, 1, 1},     {{2, 0, 1}, 20000, 0},
        {{2, 0, 1}, 20001, 2}, {{1, 1}, 50000, 1}, {{7}, 3, 0},        {{}, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Expand::PickByWeight(c.weights, c.r), c.index) << c.r;
    EXPECT_EQ(Expand::WeightTotal(std::vector<int>{1, 1}), 20000);
    // The largest single weight whose total still fits an int; one more gives 2147490000, which
    // wraps to -2147477296.
    EXPECT_EQ(Expand::WeightTotal(std::vector<int>{214748}), 2147480000);
    EXPECT_LT(Expand::WeightTotal(std::vector<int>{214749}), 0);  // wraps as 32-bit arithmetic does
}

TEST(ExpandRandom, WeightedDrawFollowsTheWeights) {
    Expand::SetRandomSeed2TrueRandom(6);
    const std::vector<int> weights = {1, 3};
    int ones = 0;
    // The index is 0 or 1, so the sum counts how often the second weight won, which should be
    // three times in four.
    for (int i = 0; i < 40000; ++i) ones += Expand::GetRandomByWeight(weights, false);
    EXPECT_NEAR(ones, 30000, 600);
}

TEST(ExpandRandom, PicksFromListsAndEmptyArrays) {
    Expand::SetRandomSeed2TrueRandom(8);
    const std::vector<std::string> names = {"甲", "乙", "丙"};
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Expand::GetRandom(names, false));
    EXPECT_EQ(seen, (std::set<std::string>{"甲", "乙", "丙"}));
    const std::array<int, 2> pair = {4, 9};
    const int picked = Expand::GetRandom(pair, false);
    EXPECT_TRUE(picked == 4 || picked == 9);

    // An empty array must return a default value and leave the source where it was.
    const RandomState before = Expand::trueRandomState;
    EXPECT_EQ(Expand::GetRandomArray(std::vector<std::string>{}, false), "");
    EXPECT_EQ(Expand::trueRandomState, before);  // no draw
    EXPECT_EQ(Expand::GetRandomArray(std::vector<int>{6}, false), 6);

    Log::SetEchoToStderr(false);
    bool logged = false;
    // The handler refers to the local flag, so it is reset before the test ends.
    Subscription id = Log::MessageReceived() += [&](const LogMessage& m) { logged = m.kind == LogKind::Error; };
    // An empty list given to GetRandom yields 0 and logs an error.
    EXPECT_EQ(Expand::GetRandom(std::vector<int>{}, false), 0);
    id.Reset();
    Log::SetEchoToStderr(true);
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace varunel
