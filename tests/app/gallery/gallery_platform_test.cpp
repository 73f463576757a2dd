#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "GalleryTestSupport.h"
#include "app/gallery/GalleryPlatform.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "platform/ad/local/LocalAdNetwork.h"
#include "services/thread/ThreadManager.h"
#include "tests/app/main/LayoutCheckSupport.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

// The gallery over a fresh data directory, so the local SDKs find no settings of a developer's.
class GalleryPlatformRow : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetPersistentDataPath(dataDir);
    }
    void TearDown() override {
        engine.reset();
        Paths::SetPersistentDataPath({});
    }
    void Launch() {
        engine = std::make_unique<Engine>();
        engine->GetSystem<Canvas>();
        gallery_testing::LoadGallery(*engine);
    }
    // Plays `script` checking the layout at its screenshots; the handover to the main thread takes real time,
    // so the result's frames are waited for, boundedly.
    void Play(const std::string& script) {
        const std::string faults = main_testing::PlayCheckingLayout(*engine, script, "cn");
        EXPECT_TRUE(faults.empty()) << faults;
    }
    std::string Status() { return engine->world().Find("Gallery/Panel/PlatformLabel")->GetComponent<Text>()->text; }
    bool FramesUntilStatus(const std::string& text) {
        for (int i = 0; i < 3000 && Status() != text; ++i) {
            engine->Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Status() == text;
    }

    testing::LogCapture log;
    testing::ScratchDir scratch{"gallery"};
    const std::filesystem::path dataDir = scratch.Path();
    std::unique_ptr<Engine> engine;
};

TEST_F(GalleryPlatformRow, ARewardedVideoWatchedToItsEndOnScreenRewardsAndTheBannerComesAndGoes) {
    Launch();
    std::ifstream in(std::string(VARUNEL_SOURCE_DIR) + "/tests/app/gallery/platform_screens.txt");
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The reward reaches the status line through the ad network's thread and the dispatcher, in real time:
    // it is waited for between the video and the banner.
    const std::size_t banner = script.find("click Gallery/Panel/BannerButton");
    ASSERT_NE(banner, std::string::npos);
    Play(script.substr(0, banner));
    ASSERT_TRUE(FramesUntilStatus("看完了：奖励已发放"));
    Play(script.substr(banner));
    EXPECT_EQ(Status(), "横幅已隐藏");
}

TEST_F(GalleryPlatformRow, ClosingTheVideoEarlyGivesNoReward) {
    Launch();
    Play(R"(frames 2
click Gallery/Panel/VideoButton
wait 1.5
expect text SdkLayer/AdVideo/Countdown/Seconds 4 秒
screenshot early.png
click SdkLayer/AdVideo/Close
)");
    ASSERT_TRUE(FramesUntilStatus("中途关闭：没有奖励"));
    EXPECT_EQ(engine->world().Find("SdkLayer/AdVideo"), nullptr);
}

TEST_F(GalleryPlatformRow, WithEverySdkFailingThereIsNoVideoAndNoBanner) {
    std::ofstream(dataDir / "local_sdk.json") << R"({"failAll": true})";
    Launch();
    Play(R"(frames 1
click Gallery/Panel/VideoButton
expect text Gallery/Panel/PlatformLabel 暂时没有可播放的视频
click Gallery/Panel/BannerButton
frames 2
)");
    EXPECT_EQ(engine->world().Find("SdkLayer/AdVideo"), nullptr);
    EXPECT_EQ(engine->world().Find("SdkLayer/AdBanner"), nullptr);
}

TEST_F(GalleryPlatformRow, SharingCopiesTheTextOnce) {
    Launch();
    Play("frames 1\nclick Gallery/Panel/ShareButton\nexpect text Gallery/Panel/PlatformLabel 已复制到剪贴板\n");
    EXPECT_EQ(Platform::clipboardText(), GalleryPlatform::kShareText);
    Play("wait 0.6\n");
}

}  // namespace
}  // namespace varunel
