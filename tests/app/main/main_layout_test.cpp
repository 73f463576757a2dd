#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "LayoutCheckSupport.h"
#include "MainSceneSupport.h"
#include "engine/core/HeadlessBackend.h"
#include "levels/LevelItem.h"
#include "levels/LevelSystem.h"

namespace varunel::main_testing {
namespace {

// The screens of a new game, as the CI screenshots show them, in every language and screen shape: every
// text fits its rectangle and the screen.
TEST_F(MainScene, EveryTextOfANewGameFitsInEachLanguageAndShape) {
    std::ifstream in(std::string(VARUNEL_SOURCE_DIR) + "/tests/app/main/screens.txt");
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const std::string& language : kLanguages) {
        for (const Vector2Int shape : kScreenShapes) {
            SCOPED_TRACE(language + " at " + std::to_string(shape.x) + "x" + std::to_string(shape.y));
            StartOverIn(language);
            engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(shape));
            AudioSystem::Of(*engine);
            engine->GetSystem<Canvas>();
            ASSERT_TRUE(SceneManager::LoadSceneNow(engine->world(), "main").ok());

            const std::string faults = PlayCheckingLayout(*engine, script, language, options);
            EXPECT_TRUE(faults.empty()) << faults;

            // The elective cards read the level's display name in the player's language.
            for (const char* subject : {"物理", "化学", "生物", "政治", "历史", "地理"}) {
                const std::string label =
                    Component<Text>(std::string("Canvas/CreatActor/SetWenli/") + subject + "/Tile/Name").text;
                EXPECT_EQ(label, manager().levelSystem->GetItemByName(subject)->GetLevelName());
                EXPECT_EQ(label == subject, language == "cn") << label;
            }
        }
    }
    GameManager::languageOverride.reset();
}

}  // namespace
}  // namespace varunel::main_testing
