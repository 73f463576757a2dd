#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "scene_fixture.h"

namespace varunel::scenetest {
namespace {

constexpr const char* kMain = R"({"objects": [
  {"name": "Keeper", "persistent": true, "components": [{"type": "Probe"}]},
  {"name": "Canvas", "children": [{"name": "Title", "components": [{"type": "Probe", "target": "Keeper"}]}]}
]})";

class SceneReloadTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        WriteAsset("scenes/main.json", kMain);
        SceneManager::SetSceneList({"main"});
        loaded_ = SceneManager::SceneLoaded() += [this](const SceneLoadResult& r) { results_.push_back(r.error); };
    }
    void TearDown() override {
        loaded_.Reset();
        SceneTest::TearDown();
    }
    std::vector<std::string> results_;  // one entry per load: "" for success, else the message
    Subscription loaded_;
};

TEST_F(SceneReloadTest, ReloadRecreatesTheSceneAndKeepsPersistentObjectsAndStatics) {
    World& world = engine_->world();
    Probe::totalAwakes = 0;
    ASSERT_TRUE(SceneManager::LoadSceneNow(world, "main").ok());
    EXPECT_EQ(SceneManager::activeSceneName(), "main");
    GameObject& byCode = world.CreateObject("ByCode");
    byCode.SetPersistent(true);
    world.CreateObject("Loose");  // made by code, not persistent

    const Handle<GameObject> keeper = world.Find("Keeper");
    const Handle<GameObject> canvas = world.Find("Canvas");
    const Handle<GameObject> codeKept = &byCode;
    keeper->GetComponent<Probe>()->count = 7;  // state that must survive
    EXPECT_EQ(Probe::totalAwakes, 2);

    SceneManager::LoadScene(0);
    EXPECT_TRUE(canvas);  // nothing happens before the end of the frame
    engine_->Step(1.0 / 60);

    EXPECT_FALSE(canvas);  // the old scene objects are gone...
    GameObject* newCanvas = world.Find("Canvas");
    ASSERT_NE(newCanvas, nullptr);  // ...and built again from the file
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->GetComponent<Probe>()->count, 7);
    EXPECT_TRUE(codeKept);
    EXPECT_EQ(world.Find("Loose"), nullptr);

    // The persistent entry of the file was not built a second time, and the new scene refers to the kept one.
    int keepers = 0;
    for (std::size_t i = 0; i < world.rootCount(); ++i) keepers += world.GetRoot(i)->name() == "Keeper";
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(world.Find("Canvas/Title")->GetComponent<Probe>()->target.Get(), keeper.Get());

    // Static state went on counting: two first Awakes, then the new Title's.
    EXPECT_EQ(Probe::totalAwakes, 3);
    EXPECT_EQ(results_, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SceneReloadTest, FailedReloadIsLoggedAndKeepsOnlyPersistentObjects) {
    World& world = engine_->world();
    ASSERT_TRUE(SceneManager::LoadSceneNow(world, "main").ok());
    WriteAsset("scenes/main.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Nope"}]}]})");

    SceneManager::LoadScene(0);
    engine_->Step(1.0 / 60);

    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], R"(scenes/main.json: object "Canvas": unknown component type "Nope")");
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_EQ(world.Find("Canvas"), nullptr);

    engine_->Step(1.0 / 60);
    EXPECT_EQ(world.rootCount(), 1u);
}

TEST_F(SceneReloadTest, UnknownSceneIndexIsAnError) {
    SceneManager::LoadScene(3);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "SceneManager: no scene with index 3 (the list has 1)");
    EXPECT_FALSE(engine_->world().sceneReloadPending());
}

}  // namespace
}  // namespace varunel::scenetest
