/*
 * Builds the whole game anew for each pair of language and screen shape, opens the recommendation
 * list, the strip and two forms of the update prompt, and checks that the texts fit and the
 * pictures are not blank. Static settings such as the language and the base address must be set
 * before the engine is built and the main scene loaded, since the game reads them while starting.
 * One helper takes and checks each picture, and panels are closed between pictures so that they do
 * not cover each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/LayoutCheck.h"
#include "game/GameManager.h"
#include "online_config/CheckVersionUpdate.h"
#include "online_config/MultiAppRecommend_FloatingPanel.h"
#include "online_config/OnlineConfigUIManager.h"
#include "save/SaveManager.h"
#include "tests/online_config/OnlineConfigTestSupport.h"

namespace varunel::onlineconfig::testing {
namespace {

// The three panels over the game, fed by the example site of the document server, in each language and
// both screen shapes: each picture is a drawn screen, and every text fits (the scrolling strip and list
// may run past their windows). Pictures are kept under $VARUNEL_SCREENSHOT_DIR/online when that is set.
TEST_F(OnlineConfigTest, EveryPanelIsDrawnAndFitsInEachLanguageAndShape) {
    LoopbackServer site(VARUNEL_DOC_SITE);
    ASSERT_TRUE(site.Start());
    const char* keep = std::getenv("VARUNEL_SCREENSHOT_DIR");
    for (const std::string language : {"cn", "en"}) {
        for (const Vector2Int shape : {Vector2Int{1080, 1920}, Vector2Int{1080, 2340}}) {
            const std::string shapeName = std::to_string(shape.x) + "x" + std::to_string(shape.y);
            SCOPED_TRACE(language + " at " + shapeName);
            // The previous round's engine goes first and its queued writes are waited for, so that
            // nothing of it is still writing when the preferences are opened again.
            engine.reset();
            SaveManager::WaitForPendingWrites();
            Preferences::Open(dataDir / "preferences.json");
            GameManager::isShowLogo = true;
            GameManager::languageOverride = language;
            // Cached texts could otherwise carry over from the previous language.
            MutilangManager::ClearCache();
            Time::SetTimeScale(1);
            InterfaceToOnlineConfigMng::baseUrlOverride = site.baseUrl();
            engine = std::make_unique<Engine>(std::make_unique<OffscreenBackend>(shape));
            AudioSystem::Of(*engine);
            engine->GetSystem<Canvas>();
            // GameManager::instance is read on the next line, so the scene has to be loaded by
            // then.
            ASSERT_TRUE(SceneManager::LoadSceneNow(engine->world(), "main").ok());
            InterfaceToOnlineConfigMng& entry = *GameManager::instance->interfaceToOnlineConfig.Get();
            ASSERT_TRUE(StepUntil([&] { return entry.onlineConfigManager != nullptr; }));
            Settle();

            // Chinese pictures get no language folder: cn gives online/1080x1920 and en gives
            // en/online/1080x1920 under the chosen root.
            std::filesystem::path dir = keep != nullptr ? std::filesystem::path(keep) : scratch / "shots";
            if (language != "cn") dir /= language;
            dir /= "online/" + shapeName;
            std::filesystem::create_directories(dir);
            // A fatal assertion in here leaves only this lambda, so the steps after a failed
            // picture still run.
            auto shoot = [&](const std::string& name) {
                // Gives the panel time to lay itself out before the capture, yet stays well below
                // the five seconds after which the strip moves on.
                Frames(40);
                const std::filesystem::path file = dir / (name + ".png");
                ASSERT_TRUE(engine->backend().CaptureScreenshot(file.string()));
                const std::string faults = DescribeTextOverflows(FindTextOverflows(engine->world()), language);
                EXPECT_TRUE(faults.empty()) << name << ":\n" << faults;
                const auto picture = LoadImageFile(file);
                ASSERT_TRUE(picture);
                std::set<std::uint32_t> colours;
                // Every third pixel in both directions is enough, 360 x 640 samples at 1080x1920.
                // The shift drops the lowest byte, so values that differ only there count as one
                // colour.
                for (int y = 0; y < picture->height(); y += 3)
                    for (int x = 0; x < picture->width(); x += 3) colours.insert(picture->PixelAt(x, y) >> 8);
                EXPECT_GT(colours.size(), 150u) << name;
            };

            // The results' more-games button asks the game, which opens the library's list.
            OnlineConfigManager& manager = *entry.onlineConfigManager;
            GameHost::Current()->OpenAppRecommendList();
            OnlineConfigPanelBase* list = manager.uiManager->panelDict["MultiAppRecommend_ListPanel"].Get();
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(list->gameObject().activeInHierarchy());
            list->Close();

            entry.OpenAppRecommend_FloatingPanel();
            auto* strip = dynamic_cast<MultiAppRecommend_FloatingPanel*>(
                manager.uiManager->panelDict["MultiAppRecommend_FloatingPanel"].Get());
            ASSERT_NE(strip, nullptr);
            // Fatal, because the first item view is indexed below.
            ASSERT_EQ(strip->appShowList.size(), 4u) << "the example site's four other apps";
            shoot("strip");
            strip->ItemViews()[0]->GetComponent<Button>()->Press();
            shoot("list");
            manager.uiManager->CloseUIPanelByName("MultiAppRecommend_ListPanel");
            // The document stays the same and only the local version changes, from 0.1.0 here to
            // 0.0.9 below, which leads to the second form of the prompt. Init gets the text
            // already held in onlineConfigDict.
            manager.checkVer->localVersionText = "0.1.0";
            manager.checkVer->Init(entry.onlineConfigDict[OnlineConfigType::OnlineVersion]);
            shoot("update");
            manager.uiManager->CloseUIPanelByName("CheckVersionUpdatePanel");
            manager.checkVer->localVersionText = "0.0.9";
            manager.checkVer->Init(entry.onlineConfigDict[OnlineConfigType::OnlineVersion]);
            shoot("update_required");
        }
    }
    // The overrides are static and would reach later tests, so they are cleared, but only once the
    // engine that used them is gone and its writes are done.
    engine.reset();
    SaveManager::WaitForPendingWrites();
    GameManager::languageOverride.reset();
    InterfaceToOnlineConfigMng::baseUrlOverride.reset();
}

}  // namespace
}  // namespace varunel::onlineconfig::testing
