/*
 * Checks what a LevelItem does when a play ends and how it decides whether it is unlocked.
 * LevelEnd updates the item's record, saves it, refreshes the total score, fires OnLevelPass and
 * reports to analytics. The total and the event belong to the host's current LevelSystem if there
 * is one, otherwise to the system that owns the item, and GetPreLevel picks the system to search
 * in the same way. Items are made by LevelSystem::Init, so that runs before anything else.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "levels/LevelSystem.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/platform/RecordingAnalyticsBridge.h"

namespace varunel {
namespace {

using level_testing::LevelTest;

const char* kTwo = R"([{"levelName": "语文"}, {"levelName": "数学"}])";

TEST_F(LevelTest, LevelEndCountsPlaysAndKeepsTheBestPassingScore) {
    struct Case {
        const char* name;
        std::vector<std::pair<bool, int>> plays;
        LevelSaveData expected;
    };
    // The play count rises whatever the outcome, but score and isPass change on a pass alone:
    // after a passed 4, a failed 9 leaves 4. A pass with score 0 still counts as passed, so the
    // score cannot stand in for isPass.
    const Case cases[] = {
        {"better then worse", {{true, 3}, {true, 2}}, {3, true, 2}},
        {"failed on a new level", {{false, 5}}, {0, false, 1}},
        {"failed then passed low", {{false, 5}, {true, 1}}, {1, true, 2}},
        {"passed then failed high", {{true, 4}, {false, 9}}, {4, true, 2}},
        {"worse then better", {{true, 1}, {true, 5}, {true, 2}}, {5, true, 3}},
        {"passed with nothing right", {{true, 0}}, {0, true, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The map of copies was emptied after the previous case. Starting the save manager over it
        // again lets every case begin from the zero record.
        RestartSaves();
        LevelSystem system;
        system.Init(kTwo);
        int fired = 0;
        const Subscription listening37 = system.OnLevelPass += [&] { ++fired; };
        LevelItem* item = system.GetItemByName("语文");
        for (const auto& [isPass, score] : c.plays) item->LevelEnd(isPass, score);

        EXPECT_EQ(item->saveData, c.expected);
        EXPECT_EQ(item->IsPass(), c.expected.isPass);
        // OnLevelPass fires once for each play, failed ones included, so a listener has to check
        // the record to learn the outcome.
        EXPECT_EQ(fired, static_cast<int>(c.plays.size()));
        // The other level is unplayed and adds 0, so the total equals this level's best score.
        EXPECT_EQ(system.totleLevelScore, c.expected.score);
        EXPECT_EQ(SaveManager::LoadObject<LevelSaveData>("Level", "语文"), c.expected);
        copies->clear();
    }
}

TEST_F(LevelTest, LevelEndWritesTheRecordAsAJsonStringIntoTheLevelFile) {
    LevelSystem system;
    system.Init(kTwo);
    system.GetItemByName("语文")->LevelEnd(true, 3);

    // Writes may still be pending when LevelEnd returns, so the map is not read before this wait.
    SaveManager::WaitForPendingWrites();
    ASSERT_TRUE(copies->contains("Level_First"));
    EXPECT_EQ(copies->at("Level_First"),
              R"({"\u8BED\u6587":"{\"score\":3,\"isPass\":true,\"playCount\":1}","TimeStamp_Irreplaceable":1000.0})");
    // Load hands back the stored text as a string, not as a parsed object; LoadObject does the
    // parsing.
    EXPECT_EQ(SaveManager::Load("Level", "语文"), Json(R"({"score":3,"isPass":true,"playCount":1})"));
    EXPECT_TRUE(SaveManager::Load("Level", "数学").is_null());

    // The next play goes to the next copy, holding both plays.
    system.GetItemByName("语文")->LevelEnd(false, 1);
    SaveManager::WaitForPendingWrites();
    ASSERT_TRUE(copies->contains("Level_Second"));
    EXPECT_NE(copies->at("Level_Second").find(R"(\"playCount\":2)"), std::string::npos);
}

TEST_F(LevelTest, LevelEndRefreshesAndAnnouncesOnTheHostsCurrentSystem) {
    LevelSystem own;
    own.Init(kTwo);
    LevelSystem current;
    current.Init(kTwo);
    // Set directly, so the total of current stays 0 for now. Finding 2 there later shows that the
    // play on own's item refreshed this system.
    current.GetItemByName("数学")->saveData.score = 2;
    int ownFired = 0;
    int currentFired = 0;
    const Subscription listening77 = own.OnLevelPass += [&] { ++ownFired; };
    const Subscription listening78 = current.OnLevelPass += [&] { ++currentFired; };
    host.levelSystem = &current;

    own.GetItemByName("语文")->LevelEnd(true, 4);
    EXPECT_EQ(currentFired, 1);
    EXPECT_EQ(ownFired, 0);
    EXPECT_EQ(current.totleLevelScore, 2);  // the current system's own levels
    EXPECT_EQ(own.totleLevelScore, 0);      // not refreshed: not the current system

    host.levelSystem = nullptr;  // no system in the host: the item's own one
    own.GetItemByName("语文")->LevelEnd(true, 1);
    EXPECT_EQ(ownFired, 1);
    // The 4 was kept in the item's record by the first play, although own's total was not
    // refreshed then. Passing with 1 does not lower it.
    EXPECT_EQ(own.totleLevelScore, 4);

    GameHost::SetCurrent(nullptr);  // no game at all: the item's own one
    own.GetItemByName("数学")->LevelEnd(true, 3);
    EXPECT_EQ(ownFired, 2);
    // 4 from 语文 and 3 from 数学.
    EXPECT_EQ(own.totleLevelScore, 7);
}

TEST_F(LevelTest, EveryLevelEndIsReportedToAnalyticsPassedOrNot) {
    // Created before the plays so that both reports are recorded.
    testing::AnalyticsRecording analytics;
    LevelSystem system;
    system.Init(kTwo);
    system.GetItemByName("语文")->LevelEnd(true, 3);
    system.GetItemByName("数学")->LevelEnd(false, 0);
    EXPECT_EQ(analytics.bridge->Calls(), (std::vector<std::string>{"onSubEnd 语文", "onSubEnd 数学"}));
}

TEST_F(LevelTest, UnlockAndReasonFollowScoreAndPrerequisite) {
    struct Case {
        const char* name;
        const char* level;
        bool passChinese;  // 语文 passed (with score 1) before asking
        int extraScore;    // best score of 外语, adding to the total
        bool unlocked;
        std::string reason;
    };
    // The score is checked before the prerequisite. 物理 needs 3 points and 数学: with 语文 passed the
    // total is 1, so the reason names the score; with 3 points from 外语 it names 数学. Once the score
    // is met, a level with a preLevel gives the prerequisite text even when that level has been
    // passed, as 数学 shows, so IsUnlock and not the reason tells whether it is open. 体育 appears
    // without a display name because no such level exists.
    const Case cases[] = {
        {"open from the start", "外语", false, 0, true, "NULL"},
        {"score short", "化学", false, 1, false, "总分达到10分解锁"},
        {"score met", "化学", false, 10, true, "NULL"},
        {"prerequisite not passed", "数学", false, 0, false, "通过语文课后解锁"},
        {"prerequisite passed", "数学", true, 0, true, "通过语文课后解锁"},
        {"score short before prerequisite", "物理", true, 0, false, "总分达到3分解锁"},
        {"score met, prerequisite not passed", "物理", false, 3, false, "通过数学课后解锁"},
        {"prerequisite names no level", "生物", true, 0, false, "通过体育后解锁"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartSaves();
        LevelSystem system;
        system.Init(R"([
            {"levelName": "语文"},
            {"levelName": "数学", "preLevel": "语文"},
            {"levelName": "外语"},
            {"levelName": "化学", "unlockLevelScore": 10},
            {"levelName": "物理", "preLevel": "数学", "unlockLevelScore": 3},
            {"levelName": "生物", "preLevel": "体育"}
        ])");
        // This pass also adds 1 to the total that the score conditions look at.
        if (c.passChinese) system.GetItemByName("语文")->LevelEnd(true, 1);
        if (c.extraScore > 0) system.GetItemByName("外语")->LevelEnd(true, c.extraScore);
        const LevelItem* item = system.GetItemByName(c.level);
        EXPECT_EQ(item->IsUnlock(), c.unlocked);
        EXPECT_EQ(item->GetNotUnlockReasonString(), c.reason);
        copies->clear();
    }
}

TEST_F(LevelTest, APreLevelNamingNoLevelIsReportedOnceAtInit) {
    LevelSystem system;
    system.Init(R"([{"levelName": "生物", "preLevel": "体育"}])");
    EXPECT_EQ(log.Count(LogKind::Error, "\"体育\""), 1);
    EXPECT_TRUE(log.Has(LogKind::Error, {"\"生物\"", "no level", "locked"}));
    const LevelItem* item = system.GetItemByName("生物");
    EXPECT_EQ(item->GetPreLevel(), nullptr);
    EXPECT_FALSE(item->IsUnlock());
    // Still 1: asking for the missing level again adds no further error.
    EXPECT_EQ(log.Count(LogKind::Error, "\"体育\""), 1);
}

TEST_F(LevelTest, GetPreLevelLooksInTheHostsCurrentSystem) {
    // Both systems are built from the same data, so their items differ by address alone. That is
    // why the checks below compare pointers and not names.
    const char* data = R"([{"levelName": "语文"}, {"levelName": "数学", "preLevel": "语文"}])";
    LevelSystem own;
    own.Init(data);
    LevelSystem current;
    current.Init(data);

    const LevelItem* maths = own.GetItemByName("数学");
    EXPECT_EQ(own.GetItemByName("语文")->GetPreLevel(), nullptr);
    EXPECT_EQ(maths->GetPreLevel(), own.GetItemByName("语文"));
    host.levelSystem = &current;
    EXPECT_EQ(maths->GetPreLevel(), current.GetItemByName("语文"));
    // Without a host the search falls back to the item's own system, as it did at first when the
    // host held none.
    GameHost::SetCurrent(nullptr);
    EXPECT_EQ(maths->GetPreLevel(), own.GetItemByName("语文"));
}

TEST_F(LevelTest, GetLevelNameIsTheLocalisedDisplayName) {
    LevelSystem system;
    system.Init(R"([{"levelName": "语文"}, {"levelName": "地理"}])");
    EXPECT_EQ(system.GetItemByName("语文")->GetLevelName(), "语文课");
    EXPECT_EQ(system.GetItemByName("地理")->GetLevelName(), "LevelName_地理");  // no text: the key itself
}

}  // namespace
}  // namespace varunel
