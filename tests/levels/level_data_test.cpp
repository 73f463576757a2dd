/*
 * Checks that ReadLevelData turns a JSON array of objects into LevelConfig rows in the same order,
 * and that one bad row discards the whole result. An empty vector can also mean valid data with no
 * rows, so the tests tell the two apart by the errors in a LogCapture, set up before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

using testing::LogCapture;

TEST(LevelData, ReadsRowsInOrderWithMissingMembersEmptyOrZero) {
    LogCapture log;
    const std::vector<LevelConfig> rows = ReadLevelData(R"([
        {"levelName": "数学", "preLevel": "语文", "unlockLevelScore": 3, "levelType": 2,
         "unlockTask": "任务", "levelAssetPath": "levels/maths", "comment": "ignored"},
        {"levelName": "语文"},
        {"levelName": "外语", "unlockLevelScore": 5.0}
    ])");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (LevelConfig{"数学", "语文", 3, 2, "任务", "levels/maths"}));
    EXPECT_EQ(rows[1], (LevelConfig{"语文", "", 0, 0, "", ""}));
    // 5.0 passes as a whole number; the 2.5 in the next test is refused.
    EXPECT_EQ(rows[2].unlockLevelScore, 5);
    EXPECT_EQ(log.Count(LogKind::Error), 0);
}

TEST(LevelData, BadDataLogsOneErrorNamingTheFaultAndGivesNoLevels) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> messageParts;
    };
    // Row indexes count from 0. A member may be absent, as above, but not null or of another kind,
    // and levelName alone is required. For a repeated name the later row is blamed: index 2, not
    // 0.
    const Case cases[] = {
        {"not JSON", R"([{"levelName": "语文"})", {"not valid JSON"}},
        {"an object", R"({"levelName": "语文"})", {"is an object", "not an array"}},
        {"row not object", R"([{"levelName": "语文"}, "数学"])", {"row index 1", "a string", "not an object"}},
        {"wrong kind of number", R"([{"levelName": "语文", "unlockLevelScore": "10"}])",
         {"row index 0", "\"unlockLevelScore\"", "a string", "not a whole number"}},
        {"fractional score", R"([{"levelName": "语文", "unlockLevelScore": 2.5}])",
         {"row index 0", "\"unlockLevelScore\"", "fractional"}},
        {"name not a string", R"([{"levelName": "语文"}, {"levelName": 7}])",
         {"row index 1", "\"levelName\"", "not a string"}},
        {"preLevel null", R"([{"levelName": "语文", "preLevel": null}])", {"row index 0", "\"preLevel\"", "null"}},
        {"no name", R"([{"levelName": "语文"}, {"levelName": "数学"}, {"preLevel": "语文"}])",
         {"row index 2", "no levelName"}},
        {"repeated name", R"([{"levelName": "语文"}, {"levelName": "数学"}, {"levelName": "语文"}])",
         {"row index 2", "repeats", "\"语文\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so the count of 1 covers that case's error alone.
        LogCapture log;
        EXPECT_TRUE(ReadLevelData(c.text).empty());
        EXPECT_EQ(log.Count(LogKind::Error), 1);
        std::vector<std::string> parts = c.messageParts;
        // Each message must also say which data is at fault, not just the row and member.
        parts.push_back("level data");
        EXPECT_TRUE(log.Has(LogKind::Error, parts)) << (log.lines.empty() ? "" : log.lines.front().message);
    }
}

TEST(LevelData, EmptyArrayIsNoLevelsWithoutError) {
    LogCapture log;
    EXPECT_TRUE(ReadLevelData("[]").empty());
    EXPECT_EQ(log.Count(LogKind::Error), 0);
}

}  // namespace
}  // namespace varunel
