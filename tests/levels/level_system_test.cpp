/*
 * Checks how LevelSystem builds its levels and totals their best scores. Init takes rows from the
 * text it is given or from the host's level data, makes an item for each row, attaches the saved
 * record and links each item to the levels that name it as preLevel. Records are read during Init,
 * so results saved beforehand are what it sees. Host, saves and log come from the LevelTest
 * fixture and are set up anew for every test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "levels/LevelSystem.h"
#include "tests/levels/LevelTestSupport.h"

namespace varunel {
namespace {

using level_testing::LevelTest;

// 语文 opens 数学 and 物理; 化学 follows 数学; 外语 stands alone.
const char* kChain = R"([
    {"levelName": "语文"},
    {"levelName": "数学", "preLevel": "语文"},
    {"levelName": "外语"},
    {"levelName": "物理", "preLevel": "语文"},
    {"levelName": "化学", "preLevel": "数学", "unlockLevelScore": 5}
])";

// Keeps the order in which levelDic is walked, so comparing the result also checks that levels
// stand in the order of the data and are not sorted by name.
std::vector<std::string> Names(const LevelSystem& system) {
    std::vector<std::string> names;
    for (const auto& [name, item] : system.levelDic) names.push_back(name);
    return names;
}

std::vector<std::string> Names(const std::vector<LevelItem*>& items) {
    std::vector<std::string> names;
    for (const LevelItem* item : items) names.push_back(item->config.levelName);
    return names;
}

TEST_F(LevelTest, ConstructionIsEmptyAndNamesTheSaveFile) {
    LevelSystem system;
    EXPECT_TRUE(system.levelDic.empty());
    EXPECT_TRUE(system.allLevelConfig.empty());
    EXPECT_EQ(system.totleLevelScore, 0);
    EXPECT_EQ(std::string(LevelSystem::saveFileName), "Level");
}

TEST_F(LevelTest, InitReadsTheHostsLevelDataInOrderAndLinksFollowers) {
    // Init without an argument reads this text from the current host, so it has to be set first.
    host.levelData = kChain;
    LevelSystem system;
    system.Init();

    EXPECT_EQ(Names(system), (std::vector<std::string>{"语文", "数学", "外语", "物理", "化学"}));
    ASSERT_EQ(system.allLevelConfig.size(), 5u);
    EXPECT_EQ(system.allLevelConfig[4].unlockLevelScore, 5);

    LevelItem* chinese = system.GetItemByName("语文");
    ASSERT_NE(chinese, nullptr);
    EXPECT_EQ(chinese->levelSystem, &system);
    EXPECT_EQ(chinese->config.levelName, "语文");
    EXPECT_EQ(chinese->saveData, LevelSaveData{});
    // Followers keep the order of the data, though 外语 stands between these two there.
    EXPECT_EQ(Names(chinese->nextLevels), (std::vector<std::string>{"数学", "物理"}));
    EXPECT_EQ(Names(system.GetItemByName("数学")->nextLevels), std::vector<std::string>{"化学"});
    EXPECT_TRUE(system.GetItemByName("外语")->nextLevels.empty());
    // An unknown name gives null and logs nothing, as the count below confirms. Callers must check
    // the result before using it.
    EXPECT_EQ(system.GetItemByName("体育"), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error), 0);
}

TEST_F(LevelTest, InitLinksWithinItselfWhileTheHostStillHoldsAnotherSystem) {
    // A new game builds the replacement system while the manager still holds the old one.
    host.levelData = kChain;
    LevelSystem old;
    old.Init();
    host.levelSystem = &old;

    LevelSystem replacement;
    replacement.Init();
    EXPECT_EQ(Names(replacement.GetItemByName("语文")->nextLevels), (std::vector<std::string>{"数学", "物理"}));
    // The names alone would match even if the links led to old's items; the address shows that
    // they stay within the new system.
    EXPECT_EQ(replacement.GetItemByName("语文")->nextLevels[0], replacement.GetItemByName("数学"));
    // Had the second Init added its followers to old, there would be four names here.
    EXPECT_EQ(Names(old.GetItemByName("语文")->nextLevels), (std::vector<std::string>{"数学", "物理"}));
    // The host must not keep a pointer to old, which is destroyed when this test body ends.
    host.levelSystem = nullptr;
}

TEST_F(LevelTest, InitAttachesSavedResultsAndTotalsBestScores) {
    // Saved before Init, which is when the records are read.
    SaveResult("语文", {4, true, 2});
    SaveResult("外语", {3, true, 1});
    SaveResult("数学", {0, false, 5});
    SaveResult("体育", {9, true, 1});  // a saved key the data does not define counts for nothing
    LevelSystem system;
    system.Init(kChain);

    EXPECT_EQ(system.GetItemByName("语文")->saveData, (LevelSaveData{4, true, 2}));
    EXPECT_EQ(system.GetItemByName("数学")->saveData, (LevelSaveData{0, false, 5}));
    EXPECT_EQ(system.GetItemByName("物理")->saveData, LevelSaveData{});
    // 4 from 语文 and 3 from 外语; the failed 数学 holds 0.
    EXPECT_EQ(system.totleLevelScore, 7);
}

TEST_F(LevelTest, AnUnreadableSavedResultStartsFromTheZeroRecord) {
    // A valid JSON string, but its text cannot be read as a record. That level falls back to the
    // zero record and the other four are still built.
    SaveManager::Save("Level", "语文", Json("not a record"));
    LevelSystem system;
    system.Init(kChain);
    EXPECT_EQ(system.GetItemByName("语文")->saveData, LevelSaveData{});
    EXPECT_EQ(system.levelDic.size(), 5u);
}

TEST_F(LevelTest, RefreshTotleLevelScoreSumsCurrentScores) {
    LevelSystem system;
    system.Init(kChain);
    // Writing to a record directly leaves the total as it was until RefreshTotleLevelScore runs;
    // LevelEnd does that refresh itself.
    system.GetItemByName("语文")->saveData.score = 4;
    system.GetItemByName("化学")->saveData.score = 3;
    EXPECT_EQ(system.totleLevelScore, 0);
    system.RefreshTotleLevelScore();
    EXPECT_EQ(system.totleLevelScore, 7);
}

TEST_F(LevelTest, InitAgainReplacesTheLevelsWithoutDoublingLinks) {
    LevelSystem system;
    int fired = 0;
    // Subscribed before either Init: the listener must outlast both and still be called once for
    // one play.
    const Subscription listening117 = system.OnLevelPass += [&] { ++fired; };
    system.Init(kChain);
    system.Init(kChain);
    EXPECT_EQ(system.levelDic.size(), 5u);
    EXPECT_EQ(system.allLevelConfig.size(), 5u);
    // 数学 and 物理 once each; links kept from the first Init would make this 4.
    EXPECT_EQ(system.GetItemByName("语文")->nextLevels.size(), 2u);
    system.GetItemByName("外语")->LevelEnd(true, 1);
    EXPECT_EQ(fired, 1);
}

TEST_F(LevelTest, BadLevelDataLeavesTheSystemEmpty) {
    // The good row for 语文 is dropped along with the bad one, so the system never holds part of the
    // data.
    host.levelData = R"([{"levelName": "语文"}, 3])";
    LevelSystem system;
    system.Init();
    EXPECT_TRUE(system.levelDic.empty());
    EXPECT_TRUE(system.allLevelConfig.empty());
    EXPECT_EQ(system.totleLevelScore, 0);
    EXPECT_EQ(log.Count(LogKind::Error), 1);
    EXPECT_TRUE(log.Has(LogKind::Error, {"level data", "row index 1"}));
}

TEST_F(LevelTest, InitWithoutARunningGameLogsAndStaysEmpty) {
    // Undoes the fixture's SetCurrent, which leaves Init no host to take the level data from.
    GameHost::SetCurrent(nullptr);
    LevelSystem system;
    system.Init();
    EXPECT_TRUE(system.levelDic.empty());
    EXPECT_TRUE(log.Has(LogKind::Error, {"LevelSystem", "no game is running"}));
}

TEST_F(LevelTest, AReloadSeesTheResultsOfEarlierPlays) {
    {
        // Scoped so that the first system is gone before the reload, leaving the second just the
        // saves to go by.
        LevelSystem first;
        first.Init(kChain);
        first.GetItemByName("语文")->LevelEnd(true, 4);
        first.GetItemByName("语文")->LevelEnd(false, 5);
        first.GetItemByName("数学")->LevelEnd(true, 2);
    }
    RestartSaves();
    LevelSystem second;
    second.Init(kChain);
    // The failed 5 raised the play count to 2 but left the best score at 4. With 2 from 数学 the
    // total is 6.
    EXPECT_EQ(second.GetItemByName("语文")->saveData, (LevelSaveData{4, true, 2}));
    EXPECT_EQ(second.GetItemByName("数学")->saveData, (LevelSaveData{2, true, 1}));
    EXPECT_EQ(second.GetItemByName("外语")->saveData, LevelSaveData{});
    EXPECT_EQ(second.totleLevelScore, 6);
}

TEST_F(LevelTest, TheShippedLevelDataDefinesTheNineSubjectsAllOpen) {
    // Reads the real asset from the directory the build passes in as VARUNEL_ASSETS_DIR.
    std::ifstream in(std::filesystem::path(VARUNEL_ASSETS_DIR) / "data" / "levels.json", std::ios::binary);
    ASSERT_TRUE(in) << "assets/data/levels.json is missing";
    host.levelData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

    LevelSystem system;
    system.Init();
    EXPECT_EQ(Names(system),
              (std::vector<std::string>{"语文", "数学", "外语", "物理", "化学", "生物", "政治", "历史", "地理"}));
    for (const auto& [name, item] : system.levelDic) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(item->IsUnlock());
        // Each row may set nothing but its name. Adding a prerequisite, score, type, task or asset
        // path to the shipped data means changing this test too.
        EXPECT_EQ(item->config, (LevelConfig{name, "", 0, 0, "", ""}));
    }
    EXPECT_EQ(log.Count(LogKind::Error), 0);
}

}  // namespace
}  // namespace varunel
