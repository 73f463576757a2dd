/*
 * Loads small scenes written as JSON text and checks that the registered graphic components take
 * their fields from it. The fixture registers the component types and points the asset path at a
 * scratch directory before a scene is loaded, because sprite paths in a scene are resolved against
 * it. Both settings live outside the engine, so the destructor takes them back. The tests also
 * separate a sprite file that is missing, which fails the load, from one that cannot be decoded,
 * which only logs.
 */
#include "engine/ui/GraphicRegistration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

class GraphicRegistration : public ::testing::Test {
protected:
    GraphicRegistration() {
        RegisterGraphicComponents();
        std::filesystem::create_directories(assets / "art");
        // The stream is a temporary, so the file is closed and complete by the end of this
        // statement.
        std::ofstream(assets / "art/dot.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="8"><rect width="16" height="8" fill="#D4A017"/></svg>)";
        Paths::SetAssetsPath(assets);
    }
    ~GraphicRegistration() override {
        // Registration is not tied to this engine, so each name is removed by hand. A type added
        // to these tests needs its name here as well.
        for (const char* name : {"Image", "MeshGraphic", "FadingGroup", "RectMask"}) ComponentRegistry::Unregister(name);
        // The destructor body runs before the members are destroyed, so the path is cleared while
        // the scratch directory object still exists.
        Paths::SetAssetsPath({});
    }
    SceneLoadResult Load(const std::string& text) { return SceneLoader::BuildSceneText(engine.world(), text, "inline"); }

    testing::ScratchDir scratch{"graphic-registration"};
    // Initialised from scratch, so it has to stay declared after it.
    const std::filesystem::path assets = scratch.Path();
    Engine engine;
};

TEST_F(GraphicRegistration, SceneFilesSetTheFieldsAndShareDecodedSprites) {
    const SceneLoadResult result = Load(R"({"objects": [{"name": "Panel",
        "components": [{"type": "FadingGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false,
                        "ignoreParentGroups": true}, {"type": "RectMask"}],
        "children": [
          {"name": "A", "components": [{"type": "Image", "sprite": "art/dot.svg", "color": "#C8102E",
                                        "raycastTarget": false, "preserveAspect": true}]},
          {"name": "B", "components": [{"type": "Image", "sprite": "art/dot.svg"}]},
          {"name": "Plain", "components": [{"type": "Image"}]}]}]})");
    ASSERT_TRUE(result.ok()) << result.error;
    GameObject& panel = *result.root();
    const FadingGroup& group = *panel.GetComponent<FadingGroup>();
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_TRUE(group.ignoreParentGroups);
    EXPECT_NE(panel.GetComponent<RectMask>(), nullptr);

    const Image& a = *panel.Find("A")->GetComponent<Image>();
    const Image& b = *panel.Find("B")->GetComponent<Image>();
    ASSERT_TRUE(a.sprite());
    EXPECT_TRUE(a.sprite()->valid());
    EXPECT_EQ(a.sprite()->nativeSize(), (Vector2{16, 8}));
    // Compares the pointers, not the pictures: two images naming the same path share one sprite.
    EXPECT_EQ(a.sprite(), b.sprite());
    // C8, 10 and 2E are 200, 16 and 46. A colour written without alpha is opaque.
    EXPECT_EQ(a.color, (Color{200 / 255.0f, 16 / 255.0f, 46 / 255.0f, 1}));
    EXPECT_FALSE(a.raycastTarget);
    EXPECT_TRUE(a.preserveAspect());
    // Without a sprite key the pointer stays null, which differs from holding a sprite that is not
    // valid.
    EXPECT_FALSE(panel.Find("Plain")->GetComponent<Image>()->sprite());
}

TEST_F(GraphicRegistration, ASpritePathNamingNoFileStopsTheLoad) {
    const SceneLoadResult result =
        Load(R"({"objects": [{"name": "Logo", "components": [{"type": "Image", "sprite": "art/missing.svg"}]}]})");
    EXPECT_FALSE(result.ok());
    // The message has to lead the scene's author to the spot, so it names the object, the field
    // and the path as written.
    EXPECT_NE(result.error.find("Logo"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("sprite"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("art/missing.svg"), std::string::npos) << result.error;
}

TEST_F(GraphicRegistration, AFileThatCannotBeDecodedLogsAndDrawsNothing) {
    std::ofstream(assets / "art/broken.png") << "not a png";
    testing::LogCapture log;
    const SceneLoadResult result =
        Load(R"({"objects": [{"name": "Logo", "components": [{"type": "Image", "sprite": "art/broken.png"}]}]})");
    // The file exists, so the scene loads, and the failed decoding shows only in the log and in
    // the sprite.
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(log.Count(LogKind::Error), 1);
    EXPECT_TRUE(log.Has(LogKind::Error, {"broken.png"}));
    // The image holds a sprite object that reports itself invalid, so the pointer can be followed
    // here.
    EXPECT_FALSE(result.root()->GetComponent<Image>()->sprite()->valid());
}

}  // namespace
}  // namespace varunel
