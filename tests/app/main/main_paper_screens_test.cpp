/*
 * Enters a physics paper full of figures and plays one script over it, from the countdown to an
 * aid being shown. One test runs it without drawing and checks that the texts fit, the other draws
 * it and examines the pictures. Both go through every language and screen shape, and each round
 * first wipes what the last one left and then builds a new engine, since language, preferences and
 * the logo flag are static and outlive it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "LayoutCheckSupport.h"
#include "PaperSceneSupport.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"

namespace varunel::main_testing {
namespace {

// The countdown, a paper whose questions carry figures, the die's panel and the die rolling.
constexpr const char* kPaperScreens = R"(wait 1.2
screenshot countdown.png
wait 3
screenshot paper_figure.png
click Canvas/ExaminationPanel/Aids/Dice
wait 0.4
screenshot aid_panel.png
click Canvas/ExaminationPanel/CheatPanel/Card/Use
wait 1.4
screenshot aid_show.png
)";

class PaperScreens : public PaperScene {
protected:
    // Launches on `backend` with a student whose physics library holds five questions with figures from the
    // delivered bank, then enters the physics paper.
    void EnterFigurePaper(std::unique_ptr<Backend> backend, const std::string& language) {
        // The language is set and the cached texts are dropped before the scene loads, so its
        // labels are not built from the previous round's language.
        GameManager::languageOverride = language;
        MutilangManager::ClearCache();
        engine = std::make_unique<Engine>(std::move(backend));
        AudioSystem::Of(*engine);
        engine->GetSystem<Canvas>();
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine->world(), "main").ok());
        Frames(1);
        ActorMessage student;
        student.name = "林小雨";
        student.selectedLevelName = {"物理", "历史", "地理"};
        SaveManager::SaveObject(kActorMessageFile, kActorMessageKey, student);
        TimuList withFigures;
        // Takes the first five physics questions with a figure, in bank order. Since the library
        // then holds nothing else, the screenshot shows a figure whichever question comes first.
        for (const TimuLib& lib : manager().banks.timuLib) {
            for (const auto& q : lib.timuList) {
                if (lib.name == "物理" && !q->FigureImage().empty() && withFigures.size() < 5) withFigures.push_back(q);
            }
        }
        // With fewer than five, the paper would not be the one the script expects, so the helper
        // stops here.
        ASSERT_EQ(withFigures.size(), 5u);
        UseLibrary("物理", withFigures);
        manager().EnterLevel(Level("物理"));
    }
    void Forget() {
        // The order matters: the engine goes first so that it saves nothing more, queued writes
        // are awaited, and only then is the folder deleted. The preferences are reopened from
        // their file, and the logo flag is cleared so that the next launch counts as a first one.
        engine.reset();
        SaveManager::WaitForPendingWrites();
        std::filesystem::remove_all(dataDir / "File");
        Preferences::Open(dataDir / "preferences.json");
        GameManager::isShowLogo = false;
    }
    void TearDown() override {
        // Resets the language even when a test stopped early. The base class's cleanup has to be
        // called by hand, because this override replaces it.
        GameManager::languageOverride.reset();
        PaperScene::TearDown();
    }
};

TEST_F(PaperScreens, EveryTextOfThePaperFitsInEachLanguageAndShape) {
    for (const std::string& language : kLanguages) {
        for (const Vector2Int shape : kScreenShapes) {
            SCOPED_TRACE(language + " at " + std::to_string(shape.x) + "x" + std::to_string(shape.y));
            Forget();
            EnterFigurePaper(std::make_unique<HeadlessBackend>(shape), language);
            const std::string faults = PlayCheckingLayout(*engine, kPaperScreens, language, options);
            EXPECT_TRUE(faults.empty()) << faults;
        }
    }
}

// Pictures of the paper's screens in each language at both shapes, kept as CI output under
// $VARUNEL_SCREENSHOT_DIR/paper (and $VARUNEL_SCREENSHOT_DIR/en/paper) when that is set: each must be a drawn screen, not a blank or a half-laid-out frame.
TEST_F(PaperScreens, EveryScreenOfAPaperIsDrawn) {
    const char* keep = std::getenv("VARUNEL_SCREENSHOT_DIR");
    for (const std::string& language : kLanguages) {
        for (const Vector2Int shape : kScreenShapes) {
            const std::string shapeName = std::to_string(shape.x) + "x" + std::to_string(shape.y);
            SCOPED_TRACE(language + " at " + shapeName);
            Forget();
            // Draws at half the shape's width and height, a quarter of the pixels: a shape of
            // 1080x1920 would be drawn as 540x960.
            const Vector2Int pixels{shape.x / 2, shape.y / 2};
            EnterFigurePaper(std::make_unique<OffscreenBackend>(pixels), language);
            std::filesystem::path dir = (keep != nullptr ? std::filesystem::path(keep) : dataDir / "shots");
            // Chinese pictures go directly under the root and other languages get a folder of
            // their own, so English ends up in en/paper/ followed by the shape.
            if (language != "cn") dir /= language;
            options.outputDir = dir / "paper" / shapeName;
            Play(kPaperScreens);
            for (const char* name : {"countdown", "paper_figure", "aid_panel", "aid_show"}) {
                SCOPED_TRACE(name);
                const auto picture = LoadImageFile(options.outputDir / (std::string(name) + ".png"));
                ASSERT_TRUE(picture);
                EXPECT_EQ(picture->width(), pixels.x);
                std::set<std::uint32_t> colours;
                int black = 0, samples = 0;
                // Samples every third pixel both ways, about a ninth of the picture: 540x960 gives
                // 180 x 320 = 57600 samples.
                for (int y = 0; y < picture->height(); y += 3) {
                    for (int x = 0; x < picture->width(); x += 3) {
                        // The shift drops the lowest byte and leaves three colour channels of 8
                        // bits each.
                        const std::uint32_t p = picture->PixelAt(x, y) >> 8;
                        colours.insert(p);
                        // Adds 1 when the channels sum to less than 30 of 765: 9, 9, 9 gives 27
                        // and counts as black, 10, 10, 10 gives 30 and does not.
                        black += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 30;
                        ++samples;
                    }
                }
                EXPECT_GT(colours.size(), 150u);  // art and text, not a flat fill
                // Allows under 5 percent of near-black samples, fewer than 2880 of 57600, which
                // leaves room for dark text and outlines.
                EXPECT_LT(black, samples / 20);   // nothing left undrawn
            }
        }
    }
}

}  // namespace
}  // namespace varunel::main_testing
