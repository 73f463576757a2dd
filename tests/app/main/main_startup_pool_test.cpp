#include <gtest/gtest.h>

#include "MainSceneSupport.h"
#include "services/pool/PoolManager.h"

namespace varunel::main_testing {
namespace {

// Start-up makes the object pool right after the audio manager, with its inactive container under the
// manager, and the scene hands the manager the two containers a mini-game level would go into.
TEST_F(MainScene, StartUpMakesThePoolAndWiresTheLevelContainers) {
    Launch();
    ASSERT_NE(manager().poorManager, nullptr);
    GameObject* container = engine->world().Find("GameManager/PoolContainer");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container, manager().poorManager->container());
    EXPECT_FALSE(container->activeSelf());
    EXPECT_EQ(manager().GetUiSpace(), &Object("Canvas/LevelUI"));
    EXPECT_EQ(manager().GetSceneSpace(), &Object("Canvas/LevelScene"));
    EXPECT_EQ(manager().GetCurrentLevel(), nullptr);
}

}  // namespace
}  // namespace varunel::main_testing
