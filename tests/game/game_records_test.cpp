/*
 * Checks small pieces of game setup that can be tested without running a scene: canvas fitting,
 * channel records and visibility, build paths, screen resolution, player ids and story keys. Most
 * are plain functions fed with literal values. The channel tests read the game's own assets and
 * therefore set the assets path first; that path and the channel override are shared state that
 * outlasts a test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/Paths.h"
#include "game/BuildConfig.h"
#include "game/CanvasFix.h"
#include "game/ChannelConfig.h"
#include "game/ChannelObject.h"
#include "game/GameManager.h"
#include "game/SelectState.h"
#include "services/lang/LangTable.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

TEST(CanvasFix, TallScreensGrowAndWideScreensKeepTheDesignArea) {
    struct Case {
        Vector2 parent;
        float height;  // design height laid out
    };
    const std::vector<Case> cases = {
        {{1080, 2340}, 2340},  // 19.5:9 phone: laid out in full
        {{1080, 1920}, 1920},  // exactly 16:9
        {{1080, 1620}, 1920},  // wider than 16:9: the design area stays 1920 high
        {{540, 1170}, 2340},   // the proportion decides, not the size
    };
    for (const Case& c : cases) {
        // The laid-out width is 1080 throughout. A 540x1170 parent gives 1170 * 1080 / 540 = 2340
        // high, while 1080x1620 would give 1620 and is raised to 1920, with a scale of 1620 / 1920
        // * 1080 / 1079, about 0.8445.
        const CanvasFix::Fit fit = CanvasFix::Compute(c.parent, c.parent.x);
        EXPECT_FLOAT_EQ(fit.size.x, 1080) << c.parent.y;
        EXPECT_FLOAT_EQ(fit.size.y, c.height) << c.parent.y;
        // The scale brings the area back into the parent, a hair larger for the one-unit-short divisor.
        EXPECT_FLOAT_EQ(fit.scale, c.parent.y / c.height * 1080.0f / (c.parent.x - 1)) << c.parent.y;
    }
}

TEST(ChannelObject, ShownOnlyInListedChannels) {
    EXPECT_TRUE(ChannelObject::IsShownIn({"Tap", "test"}, "test"));
    EXPECT_FALSE(ChannelObject::IsShownIn({"Tap", "HYKB"}, "test"));
    // An empty list hides the object everywhere; it does not mean unrestricted.
    EXPECT_FALSE(ChannelObject::IsShownIn({}, "test"));
    EXPECT_FALSE(ChannelObject::IsShownIn({"Test"}, "test"));  // ids compare exactly
}

TEST(BuildConfig, BuildPathIsMadeOnceFromDevicesAndPaths) {
    BuildConfig config;
    config.device = {"a", "b"};
    config.path = {"x", "y"};
    // Entries pair up by index: device[i] is the key and path[i] its value. The result is kept as
    // a reference so that the address check below can tell a cached map from a rebuilt one.
    const auto& first = config.BuildPath();
    EXPECT_EQ(first, (std::map<std::string, std::string>{{"a", "x"}, {"b", "y"}}));
    config.device.push_back("c");  // later edits do not reach a map already made
    EXPECT_EQ(&config.BuildPath(), &first);
    EXPECT_EQ(config.BuildPath().size(), 2u);
    // Setting a map replaces the cached one completely, so neither a nor b survives.
    config.SetBuildPath({{"z", "w"}});
    EXPECT_EQ(config.BuildPath(), (std::map<std::string, std::string>{{"z", "w"}}));
    EXPECT_EQ(config.DateTime.size(), 2u);
}

TEST(BuildConfig, ARepeatedTargetIsReportedAndItsFirstPathKept) {
    // The capture must exist before BuildPath runs, since the repeat is reported while the map is
    // being made.
    testing::LogCapture log;
    BuildConfig config;
    config.device = {"android", "android"};
    config.path = {"out/first", "out/second"};
    EXPECT_EQ(config.BuildPath().at("android"), "out/first");
    EXPECT_TRUE(log.Has(LogKind::Error, {"\"android\"", "twice"}));
}

TEST(ChannelConfig, EveryKnownChannelHasItsRecordAndItsNameInTheLanguageTable) {
    Paths::SetAssetsPath(VARUNEL_ASSETS_DIR);
    std::ifstream in(std::string(VARUNEL_ASSETS_DIR) + "/data/lang.json");
    const std::string table{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const LangDictionary cn = ReadLangTable(table, "cn");
    const LangDictionary en = ReadLangTable(table, "en");
    testing::LogCapture log;
    for (const std::string id : {"test", "HYKB", "Google", "IOSCN", "IOS", "Tap", "mmy"}) {
        const auto record = ChannelConfig::Load(id);
        ASSERT_TRUE(record) << id;
        EXPECT_EQ(record->channelId, id);
        EXPECT_FALSE(record->channelName.empty()) << id;
        EXPECT_TRUE(record->channeShopLink.starts_with("https://")) << id;
        // The title shows the name through the language table; in Chinese it is the record's own.
        const std::string* shownInCn = cn.Find("channelName_" + id);
        ASSERT_NE(shownInCn, nullptr) << id;
        EXPECT_EQ(*shownInCn, record->channelName);
        EXPECT_TRUE(en.Contains("channelName_" + id)) << id;
    }
    EXPECT_TRUE(ChannelConfig::Load("Tap")->enableAnti);
    // Loading known channels must be silent; the capture covers each load above.
    EXPECT_TRUE(log.lines.empty());
}

TEST(ChannelConfig, IdsThatAreNotPlainNamesNeverReachTheFileSystem) {
    Paths::SetAssetsPath(VARUNEL_ASSETS_DIR);
    // An id becomes part of a file path, so empty ids and those with a slash or a dot are refused
    // before a path is built from them.
    for (const std::string id : {"", "../scenes/main", "a/b", "/etc/passwd", "test.json"}) {
        testing::LogCapture log;
        EXPECT_FALSE(ChannelConfig::Load(id)) << id;
        EXPECT_TRUE(log.Has(LogKind::Error, {"is not a channel name"})) << id;
    }
    testing::LogCapture log;
    // Nowhere is a well-formed name, so it passes the name check and fails later, at the missing
    // file, with a different message.
    EXPECT_FALSE(ChannelConfig::Load("Nowhere"));
    EXPECT_TRUE(log.Has(LogKind::Error, {"data/channels/Nowhere.json", "no such channel file"}));
}

TEST(ChannelConfig, TheOverrideWinsOverTheBuildChannel) {
    EXPECT_EQ(ChannelConfig::BuildChannelId(), "test");
    ChannelConfig::SetChannelOverride("Tap");
    EXPECT_EQ(ChannelConfig::CurrentChannelId(), "Tap");
    // Clearing the override also keeps Tap from leaking into later tests in the same process.
    ChannelConfig::SetChannelOverride(std::nullopt);
    EXPECT_EQ(ChannelConfig::CurrentChannelId(), "test");
}

TEST(GameManager, ResolutionKeepsTheAspectRatioTruncated) {
    // The second argument is the wanted height: 720 * 1080 / 2340 = 332.3, cut to 332.
    EXPECT_EQ(GameManager::ResolutionFor({1080, 2340}, 720), (Vector2Int{332, 720}));
    EXPECT_EQ(GameManager::ResolutionFor({1080, 1920}, 1280), (Vector2Int{720, 1280}));
    EXPECT_EQ(GameManager::ResolutionFor({0, 0}, 720).x, 0);  // no screen: nothing sensible to ask for
}

TEST(GameManager, PlayerIdIsTheDeviceIdFollowedByTheTime) {
    // The two parts are joined with no separator between them.
    EXPECT_EQ(GameManager::MakePlayerId("0a1b", "2026/12/22 23:05:09"), "0a1b2026/12/22 23:05:09");
}

TEST(SelectState, EachAnswerQueuesItsBlockOfStoryKeys) {
    using Keys = std::vector<std::string>;
    EXPECT_EQ(SelectState::StoryKeys(1), (Keys{"A1", "A2", "A3", "A4", "A5", "A6"}));
    EXPECT_EQ(SelectState::StoryKeys(2), (Keys{"B1", "B2", "B3", "B4"}));
    EXPECT_EQ(SelectState::StoryKeys(3), (Keys{"C1", "C2", "C3", "C4", "C5", "C6", "C7"}));
    EXPECT_EQ(SelectState::StoryKeys(4), (Keys{"D1", "D2", "D3", "D4", "D5"}));
    // Answers run from 1 to 4; a number outside that range queues nothing.
    EXPECT_TRUE(SelectState::StoryKeys(0).empty());
    EXPECT_TRUE(SelectState::StoryKeys(5).empty());
}

}  // namespace
}  // namespace varunel
