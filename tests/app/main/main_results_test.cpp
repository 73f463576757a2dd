#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "LayoutCheckSupport.h"
#include "MainSceneSupport.h"
#include "ResultsSupport.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "results/AnswerReview.h"
#include "results/EndPanel.h"

namespace varunel::main_testing {
namespace {

std::string ReadScript(const std::string& name) {
    std::ifstream in(std::string(VARUNEL_SOURCE_DIR) + "/tests/app/main/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Results : public MainScene {
protected:
    // The main scene on `backend`, past the logo, with a finished student's results open.
    void OpenResults(std::unique_ptr<Backend> backend = nullptr, const FinishedStudent& student = {}) {
        engine = std::make_unique<Engine>(std::move(backend));
        AudioSystem::Of(*engine);
        engine->GetSystem<Canvas>();
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine->world(), "main").ok());
        Play("frames 1\nwait 2.8\n");
        SeedFinishedStudent(manager(), student);
        GameHost::Current()->ShowEndPanel();
    }
    EndPanel& panel() { return Component<EndPanel>("Canvas/EndPanel"); }
    std::string ScoreLine(int i) { return Component<Text>("Canvas/EndPanel/Sheet/Row" + std::to_string(i) + "/Score").text; }
    std::string Total() { return Component<Text>("Canvas/EndPanel/Sheet/Total").text; }
};

// The script CI keeps pictures of, drawn offscreen: every picture is a drawn screen, and the screenshot
// button also leaves the result card beside the screen capture.
TEST_F(Results, EveryRevealStageTheReviewAndTheCardAreDrawn) {
    OpenResults(std::make_unique<OffscreenBackend>(Vector2Int{1080, 1920}));
    const char* kept = std::getenv("VARUNEL_RESULTS_SCREENSHOTS");
    options.outputDir = kept != nullptr && *kept != '\0' ? std::filesystem::path(kept) : dataDir / "shots";
    std::filesystem::create_directories(options.outputDir);
    options.label = "results_screens.txt";
    Play(ReadScript("results_screens.txt"));
    Play("click Canvas/EndPanel/ShareButtons/Screenshot\nframes 1\n");
    ASSERT_TRUE(std::filesystem::exists(dataDir / "test.png"));
    ASSERT_TRUE(std::filesystem::exists(dataDir / "result_card.png"));
    std::filesystem::copy_file(dataDir / "result_card.png", options.outputDir / "result_card.png",
                               std::filesystem::copy_options::overwrite_existing);

    for (const char* name : {"results_subject1", "results_subject3", "results_subject6", "results_total", "results_letter",
                             "results_letter_anonymous", "review", "review_maths", "result_card"}) {
        SCOPED_TRACE(name);
        const auto picture = LoadImageFile(options.outputDir / (std::string(name) + ".png"));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 1080);
        EXPECT_EQ(picture->height(), 1920);
        std::set<std::uint32_t> colours;
        int black = 0, samples = 0;
        for (int y = 0; y < picture->height(); y += 4) {
            for (int x = 0; x < picture->width(); x += 4) {
                const std::uint32_t p = picture->PixelAt(x, y) >> 8;
                colours.insert(p);
                black += ((p >> 16) + ((p >> 8) & 0xff) + (p & 0xff)) < 30;
                ++samples;
            }
        }
        EXPECT_GT(colours.size(), 150u);
        EXPECT_LT(black, samples / 20);
    }
}

}  // namespace
}  // namespace varunel::main_testing
