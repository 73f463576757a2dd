#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "MainSceneSupport.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"

namespace varunel::main_testing {
namespace {

// The screens script that CI keeps pictures of, played offscreen: every picture must be a drawn screen in
// the game's look, not a blank or a half-laid-out frame.
TEST_F(MainScene, EveryScreenOfANewGameIsDrawn) {
    engine = std::make_unique<Engine>(std::make_unique<OffscreenBackend>(Vector2Int{540, 960}));
    AudioSystem::Of(*engine);
    engine->GetSystem<Canvas>();
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine->world(), "main").ok());
    std::ifstream in(std::string(VARUNEL_SOURCE_DIR) + "/tests/app/main/screens.txt");
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    options.outputDir = dataDir / "shots";
    options.label = "screens.txt";
    Play(script);

    for (const char* name : {"logo", "title", "blessing", "story_choice", "dialogue", "tips", "creation_name",
                             "creation_electives", "hub", "teach"}) {
        SCOPED_TRACE(name);
        const auto picture = LoadImageFile(options.outputDir / (std::string(name) + ".png"));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 540);
        std::set<std::uint32_t> colours;
        int chalkboard = 0, black = 0, samples = 0;
        for (int y = 0; y < picture->height(); y += 3) {
            for (int x = 0; x < picture->width(); x += 3) {
                const std::uint32_t p = picture->PixelAt(x, y) >> 8;  // RGB
                colours.insert(p);
                const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xff), b = static_cast<int>(p & 0xff);
                chalkboard += std::abs(r - 0x2F) < 24 && std::abs(g - 0x4F) < 24 && std::abs(b - 0x3F) < 24;
                black += r + g + b < 30;
                ++samples;
            }
        }
        EXPECT_GT(colours.size(), 150u);          // art and text, not a flat fill
        EXPECT_LT(black, samples / 20);           // nothing left undrawn (the cover colour)
        if (std::string(name) != "logo" && std::string(name) != "blessing") {
            EXPECT_GT(chalkboard, samples / 10);  // the game's board behind it (the logo and the blessing cover it)
        }
    }
}

}  // namespace
}  // namespace varunel::main_testing
