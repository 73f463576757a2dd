/*
 * Tests that a Text component described in scene JSON arrives with its fields set, and that a bad
 * enum name fails the load with a helpful message. The fixture registers the type before a test
 * and removes it afterwards, because the registry is shared state reached through static calls.
 */
#include "engine/ui/TextRegistration.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/core/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"

namespace varunel {
namespace {

class TextRegistration : public ::testing::Test {
protected:
    TextRegistration() { RegisterTextComponents(); }
    ~TextRegistration() override { ComponentRegistry::Unregister("Text"); }
    SceneLoadResult Load(const std::string& text) { return SceneLoader::BuildSceneText(engine.world(), text, "inline"); }

    // Declared before the engine, so it is constructed first and destroyed last.
    testing::LogCapture log;
    Engine engine;
};

TEST_F(TextRegistration, SceneFilesSetEveryField) {
    const SceneLoadResult result = Load(R"({"objects": [{"name": "Title", "components": [
        {"type": "Text", "text": "录取通知书", "fontSize": 96, "color": "#C8102E", "alignment": "MiddleCenter",
         "lineSpacing": 1.5, "richText": false, "wrap": false, "bestFit": true, "minFontSize": 40,
         "raycastTarget": false}]}]})");
    ASSERT_TRUE(result.ok()) << result.error;
    const Text& text = *result.root()->GetComponent<Text>();
    EXPECT_EQ(text.text, "录取通知书");
    EXPECT_EQ(text.fontSize, 96);
    // The hex pairs C8, 10 and 2E are 200, 16 and 46; with no fourth pair, alpha is 1.
    EXPECT_EQ(text.color, (Color{200 / 255.0f, 16 / 255.0f, 46 / 255.0f, 1}));
    EXPECT_EQ(text.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text.lineSpacing, 1.5f);
    EXPECT_FALSE(text.richText);
    EXPECT_FALSE(text.wrap);
    EXPECT_TRUE(text.bestFit);
    EXPECT_EQ(text.minFontSize, 40);
    EXPECT_FALSE(text.raycastTarget);
}

TEST_F(TextRegistration, UnknownAlignmentStopsTheLoadNamingTheField) {
    const SceneLoadResult result = Load(R"({"objects": [{"name": "Label", "components": [
        {"type": "Text", "alignment": "Centre"}]}]})");
    ASSERT_FALSE(result.ok());
    // The message must carry three things: the field, the rejected value in quotes, and the names
    // that would have been accepted.
    EXPECT_NE(result.error.find("alignment"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("\"Centre\""), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("MiddleCenter"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace varunel
