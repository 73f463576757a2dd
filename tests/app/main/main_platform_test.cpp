/*
 * Launches the main scene with analytics calls captured by a recording bridge and the channel
 * chosen per test, then checks what start-up reports and whether the verification window opens.
 * The fixture installs the bridge before a test body launches the game, and the channel override
 * is set before the launch too. The logger, crash handler, channel override and SDK flag are
 * static state shared by the whole process, so tear-down puts them back before the next test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "LayoutCheckSupport.h"
#include "MainSceneSupport.h"
#include "game/ChannelConfig.h"
#include "platform/analytics/AppLogger.h"
#include "platform/analytics/CrashHandler.h"
#include "platform/analytics/StatisticalSdkManager.h"
#include "services/thread/ThreadManager.h"
#include "tests/platform/RecordingAnalyticsBridge.h"

namespace varunel::main_testing {
namespace {

// The main scene with the platform services recorded: the analytics bridge, and the channel of the run.
class MainScenePlatform : public MainScene {
protected:
    // The bridge is in place before Launch() runs in the test body, so calls made during start-up
    // are already recorded.
    void SetUp() override {
        MainScene::SetUp();
        Korvane::AppLogger::SetBridge(bridge);
        Korvane::AppLogger::ResetForTest();
    }
    // The scene goes down first, while the bridge is still installed; the bridge is taken out only
    // after the logger's own reset.
    void TearDown() override {
        MainScene::TearDown();
        ChannelConfig::SetChannelOverride(std::nullopt);
        Korvane::CrashHandler::ResetForTest();
        Korvane::AppLogger::ResetForTest();
        Korvane::AppLogger::SetBridge(nullptr);
        StatisticalSdkManager::isInit = false;
    }
    std::shared_ptr<testing::RecordingAnalyticsBridge> bridge = std::make_shared<testing::RecordingAnalyticsBridge>();
};

TEST_F(MainScenePlatform, StartUpOpensTheAnalyticsSessionAndANewGameIsCounted) {
    Launch();
    Play(kToStoryChoice);
    const std::vector<std::string> calls = bridge->Calls();
    ASSERT_GE(calls.size(), 4u);
    // Only the first four calls are compared, in order, so other events may follow them. The size
    // assertion above keeps begin() + 4 in range.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"init  " + manager().channel.channelId, "onStart", "enableOnlineConfig",
                                        "enableCrashReport"}));
    // Comparing the whole filtered list also proves that the event was sent exactly once.
    EXPECT_EQ(bridge->Calls("onEvent"), std::vector<std::string>{"onEvent 游戏完成度/开始游戏 @last"});
    EXPECT_NE(engine->world().Find("AppLoggerBehaviour"), nullptr);
    EXPECT_NE(ThreadManager::instance, nullptr);  // the scene's dispatcher
}

TEST_F(MainScenePlatform, TheTapChannelAsksForRealNameVerificationUntilItIsGiven) {
    ChannelConfig::SetChannelOverride("Tap");
    Launch();
    ASSERT_TRUE(manager().channel.enableAnti);
    std::ifstream in(std::string(VARUNEL_SOURCE_DIR) + "/tests/app/main/verify_screens.txt");
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string faults = PlayCheckingLayout(*engine, script, "cn", options);
    EXPECT_TRUE(faults.empty()) << faults;
    EXPECT_EQ(engine->world().Find("SdkLayer/AntiVerify"), nullptr);
}

TEST_F(MainScenePlatform, OtherChannelsOpenNoVerificationWindow) {
    Launch();
    // The title panel must be up before the check, so the window's absence is not merely a scene
    // that has not got that far.
    Play("frames 1\nwait 3\nexpect shown Canvas/TitlePanel\n");
    EXPECT_EQ(engine->world().Find("SdkLayer/AntiVerify"), nullptr);
}

}  // namespace
}  // namespace varunel::main_testing
