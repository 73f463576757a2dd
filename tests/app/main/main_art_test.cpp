#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "MainSceneSupport.h"
#include "engine/assets/AssetLoader.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace varunel::main_testing {
namespace {

// The screens script without its screenshots: the whole way through a new game.
std::string NewGameScript() {
    std::ifstream in(std::string(VARUNEL_SOURCE_DIR) + "/tests/app/main/screens.txt");
    std::string script, line;
    while (std::getline(in, line)) {
        if (!line.starts_with("screenshot")) script += line + "\n";
    }
    return script;
}

TEST_F(MainScene, AHeadlessNewGameRendersNoPicture) {
    const int before = SvgRasterizationCount();
    Launch();
    Play(NewGameScript());  // its own expectations follow every screen it reaches
    EXPECT_EQ(SvgRasterizationCount(), before);
}

TEST_F(MainScene, TheTitlesPicturesAreRenderedAheadWhileTheLogoShowsAndDrawnAsMade) {
    engine = std::make_unique<Engine>(std::make_unique<OffscreenBackend>(Vector2Int{540, 960}));
    AudioSystem::Of(*engine);
    Canvas& canvas = engine->GetSystem<Canvas>();
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine->world(), "main").ok());
    Frames(30);  // half a second into the logo
    AssetLoader::Of(*engine).WaitForIdle();
    ASSERT_FALSE(Shown("Canvas/TitlePanel"));

    // Every picture of the title panel, shown or not yet, is made at the size it will be drawn at.
    std::set<const Texture*> prepared;
    for (Image* image : Object("Canvas/TitlePanel").GetComponentsInChildren<Image>(true)) {
        const auto picture = image->PictureAhead(canvas.scale());
        if (picture == nullptr) continue;
        EXPECT_TRUE(picture->made()) << image->gameObject().path();
        prepared.insert(picture.get());
    }
    ASSERT_GT(prepared.size(), 3u);

    Play("wait 2.4\nexpect shown Canvas/TitlePanel\nframes 2");
    // The title draws those very pictures: none was rendered again at another size.
    int titlePictures = 0;
    for (const DrawCommand& command : canvas.drawList().commands()) {
        if (command.texture != nullptr && prepared.contains(command.texture)) ++titlePictures;
    }
    EXPECT_GT(titlePictures, 3);
    for (Image* image : Object("Canvas/TitlePanel").GetComponentsInChildren<Image>(false)) {
        const auto picture = image->PictureAhead(canvas.scale());
        if (picture != nullptr) {
            EXPECT_TRUE(prepared.contains(picture.get())) << image->gameObject().path();
        }
    }
}

}  // namespace
}  // namespace varunel::main_testing
