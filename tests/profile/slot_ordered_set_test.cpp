/*
 * Checks a set that remembers places: removing an element frees its place, and a later one fills
 * it instead of going to the end. RunSteps replays short add and remove scripts and returns the
 * resulting order, while the second test looks at the return values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/SlotOrderedSet.h"

namespace varunel {
namespace {

// Applies "+X" (add) and "-X" (remove) in turn and returns the elements in the set's order.
std::vector<std::string> RunSteps(const std::vector<std::string>& steps) {
    SlotOrderedSet set;
    for (const std::string& step : steps) {
        // The first character is the operation and the rest the value, so a step must not be
        // empty.
        const std::string value = step.substr(1);
        if (step[0] == '+')
            set.Add(value);
        else
            set.Remove(value);
    }
    // Freed places must not count towards the size.
    EXPECT_EQ(set.size(), set.Elements().size());
    return set.Elements();
}

TEST(SlotOrderedSet, OrderFollowsFreedPlaces) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        std::vector<std::string> order;
    };
    // In the case with A to D, removing B and then D frees places 1 and 3. X takes 3, the last one
    // freed, and Y takes 1, giving A, Y, C, X. Emptying the set forgets the freed places:
    // otherwise 历史 would land in place 2, freed last, and come out at the end.
    const std::vector<Case> cases = {
        {"appends in order", {"+物理", "+化学", "+生物"}, {"物理", "化学", "生物"}},
        {"a new element takes the removed middle place", {"+物理", "+化学", "+生物", "-化学", "+地理"}, {"物理", "地理", "生物"}},
        {"emptied set starts afresh", {"+物理", "+化学", "+生物", "-物理", "-化学", "-生物", "+历史", "+政治", "+地理"}, {"历史", "政治", "地理"}},
        {"freed places are reused last-removed first", {"+A", "+B", "+C", "+D", "-B", "-D", "+X", "+Y"}, {"A", "Y", "C", "X"}},
        {"a freed last place is reused before appending", {"+A", "+B", "-B", "+C", "+D"}, {"A", "C", "D"}},
        {"re-adding a removed element puts it back in its place", {"+A", "+B", "+C", "-A", "+A"}, {"A", "B", "C"}},
        {"adding a member again changes nothing", {"+A", "+B", "+A"}, {"A", "B"}},
        {"removing a non-member changes nothing", {"+A", "-Z", "+B"}, {"A", "B"}},
        {"emptied after one element", {"+A", "-A", "+B", "+C"}, {"B", "C"}},
    };
    for (const Case& c : cases) EXPECT_EQ(RunSteps(c.steps), c.order) << c.what;
}

TEST(SlotOrderedSet, AddAndRemoveReportWhetherTheyChangedTheSet) {
    SlotOrderedSet set;
    EXPECT_TRUE(set.Add("物理"));
    // A repeated add returns false, which lets a caller tell it from a real change.
    EXPECT_FALSE(set.Add("物理"));
    EXPECT_TRUE(set.Contains("物理"));
    EXPECT_FALSE(set.Remove("化学"));
    EXPECT_TRUE(set.Remove("物理"));
    EXPECT_FALSE(set.Contains("物理"));
    EXPECT_TRUE(set.empty());
}

}  // namespace
}  // namespace varunel
