#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "HubSceneSupport.h"
#include "LayoutCheckSupport.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"

namespace varunel::main_testing {
namespace {

// The hub and the introduction as a run meets them: before any paper, after one (a passed subject's
// verdict, its introduction with the re-sit offer), with all six done, and with the offer before the
// results. Papers are recorded through the level system between the script's parts.
const std::vector<std::string> kParts = {
    "wait 0.3\nscreenshot hub.png\n",
    "wait 0.3\nscreenshot hub_after_paper.png\n"
    "click Canvas/LevelSelect/Columns/Compulsory/语文\nwait 2.8\nscreenshot teach_passed.png\n"
    "click Canvas/LevelTeach/Play\nwait 0.3\nscreenshot resit_offer.png\n"
    "click Canvas/LevelTeach/AdPanel/Card/Decline\nclick Canvas/LevelTeach/Back\nwait 0.5\n",
    "wait 0.3\nscreenshot hub_finished.png\n"
    "click Canvas/LevelSelect/Finish/SeeResults\nwait 0.5\nscreenshot results_offer.png\n",
};
const std::vector<std::string> kPictures = {"hub", "hub_after_paper", "teach_passed", "resit_offer", "hub_finished",
                                            "results_offer"};

class HubScreens : public HubScene {
protected:
    // Runs the parts on a fresh install over `backend`; `play` runs one part.
    template <class PlayPart>
    void Run(std::unique_ptr<Backend> backend, PlayPart play) {
        engine.reset();
        SaveManager::WaitForPendingWrites();
        std::filesystem::remove_all(dataDir / "File");
        Preferences::Open(dataDir / "preferences.json");
        Preferences::DeleteAll();
        GameManager::isShowLogo = false;
        MutilangManager::ClearCache();
        engine = std::make_unique<Engine>(std::move(backend));
        AudioSystem::Of(*engine);
        engine->GetSystem<Canvas>();
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine->world(), "main").ok());
        InstallFakeAds();
        ActorMessage student;
        student.name = "林小雨";
        student.selectedLevelName = {"物理", "历史", "地理"};
        student.useType = 1;
        SaveManager::SaveObject(kActorMessageFile, kActorMessageKey, student);
        ads->ready = true;  // the remove-banner button shows
        Play("wait 2.8\nclick Canvas/TitlePanel/Continue\n");
        for (std::size_t part = 0; part < kParts.size(); ++part) {
            if (part == 1) Pass("语文", 4);
            if (part == 2)
                for (const char* level : {"数学", "外语", "物理", "历史", "地理"}) Pass(level, 3);
            play(kParts[part]);
        }
    }
};

TEST_F(HubScreens, EveryTextFitsInEachLanguageAndShape) {
    for (const std::string& language : kLanguages) {
        for (const Vector2Int shape : kScreenShapes) {
            SCOPED_TRACE(language + " at " + std::to_string(shape.x) + "x" + std::to_string(shape.y));
            GameManager::languageOverride = language;
            Run(std::make_unique<HeadlessBackend>(shape), [&](const std::string& part) {
                const std::string faults = PlayCheckingLayout(*engine, part, language, options);
                EXPECT_TRUE(faults.empty()) << faults;
            });
        }
    }
    GameManager::languageOverride.reset();
}

// Drawn offscreen at both shapes: every picture is the game's board with art and text on it. With
// VARUNEL_SCREENSHOT_DIR set (the test script does) the pictures are kept there for CI.
TEST_F(HubScreens, EveryScreenIsDrawnAtBothShapes) {
    const char* keep = std::getenv("VARUNEL_SCREENSHOT_DIR");
    for (const Vector2Int shape : kScreenShapes) {
        const std::string size = std::to_string(shape.x) + "x" + std::to_string(shape.y);
        SCOPED_TRACE(size);
        options.outputDir = (keep != nullptr ? std::filesystem::path(keep) : dataDir / "shots") / "hub" / size;
        Run(std::make_unique<OffscreenBackend>(shape), [&](const std::string& part) { Play(part); });
        for (const std::string& name : kPictures) {
            SCOPED_TRACE(name);
            const auto picture = LoadImageFile(options.outputDir / (name + ".png"));
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->width(), shape.x);
            EXPECT_EQ(picture->height(), shape.y);
            std::set<std::uint32_t> colours;
            int black = 0, samples = 0;
            for (int y = 0; y < picture->height(); y += 6) {
                for (int x = 0; x < picture->width(); x += 6) {
                    const std::uint32_t p = picture->PixelAt(x, y) >> 8;
                    colours.insert(p);
                    black += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 30;
                    ++samples;
                }
            }
            EXPECT_GT(colours.size(), 150u);
            EXPECT_LT(black, samples / 20);
        }
    }
}

}  // namespace
}  // namespace varunel::main_testing
