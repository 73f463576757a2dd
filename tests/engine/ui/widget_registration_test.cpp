/*
 * Tests that widgets described in scene JSON are built with the right fields, references and error
 * messages. The fixture registers the text and widget types, a test loads a scene from a string
 * into the fixture's world, and the resulting objects are looked up by path or through the
 * result's root. One test also instantiates a copy of what was loaded, to show that shared
 * base-class fields survive copying. Registration has to come before loading, as the loader finds
 * component types by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "WidgetTestSupport.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRegistration.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRegistration.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/WidgetRegistration.h"

namespace varunel {
namespace {

class WidgetScenes : public widget_testing::WidgetTest {
protected:
    WidgetScenes() {
        RegisterTextComponents();
        RegisterWidgetComponents();
    }
};

TEST_F(WidgetScenes, LoadWidgetsWithTheirFields) {
    // References are written as full paths from the root, and several name a child that comes
    // later in the text than the component using it. They can therefore be resolved only once the
    // objects exist.
    const char* scene = R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Ok", "components": [{"type": "Button", "interactable": false, "pressedScale": 0.9}]},
        {"name": "Modes", "components": [{"type": "ToggleGroup", "allowSwitchOff": true}], "children": [
            {"name": "Easy", "components": [{"type": "Toggle", "isOn": true, "group": "Canvas/Modes",
                                             "graphic": "Canvas/Modes/Easy/Check"}],
             "children": [{"name": "Check", "components": [{"type": "Text", "text": "✓"}]}]}]},
        {"name": "Progress", "components": [{"type": "Slider", "value": 5, "minValue": 0, "maxValue": 6,
                                             "wholeNumbers": true, "fillRect": "Canvas/Progress/Fill"}],
         "children": [{"name": "Fill"}]},
        {"name": "Name", "components": [{"type": "InputField", "textComponent": "Canvas/Name/Text",
                                         "placeholder": "Canvas/Name/Hint", "characterLimit": 6, "text": "小明"}],
         "children": [{"name": "Text", "components": [{"type": "Text"}]},
                      {"name": "Hint", "components": [{"type": "Text", "text": "请输入名字"}]}]},
        {"name": "List", "components": [{"type": "ScrollView", "content": "Canvas/List/Content", "horizontal": false}],
         "children": [{"name": "Content", "components": [
            {"type": "VerticalLayoutGroup", "padding": {"left": 24, "top": 16}, "spacing": 8,
             "childAlignment": "UpperCenter", "childControlWidth": true, "childForceExpandWidth": true},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
            {"type": "LayoutElement", "preferredHeight": 300, "flexibleWidth": 2}]}]}]}]})";
    const SceneLoadResult result = SceneLoader::BuildSceneText(world, scene, "widgets.json");
    ASSERT_TRUE(result.ok()) << result.error;
    // Layout runs as part of a frame, and the fitter's height checked at the end depends on it.
    Frame();

    const Button* ok = world.Find("Canvas/Ok")->GetComponent<Button>();
    EXPECT_FALSE(ok->interactable);
    EXPECT_FLOAT_EQ(ok->pressedScale, 0.9f);

    const Toggle* easy = world.Find("Canvas/Modes/Easy")->GetComponent<Toggle>();
    const ToggleGroup* modes = world.Find("Canvas/Modes")->GetComponent<ToggleGroup>();
    EXPECT_TRUE(easy->isOn());
    EXPECT_EQ(easy->group(), modes);
    EXPECT_TRUE(modes->allowSwitchOff);
    // Naming the group in the toggle's entry also enters the toggle in the group's own list, so
    // the link holds from both sides.
    EXPECT_EQ(modes->toggles().size(), 1u);
    // The path names an object, but the field ends up holding the Text component on it; the
    // slider's fillRect below holds the object itself.
    EXPECT_EQ(easy->graphic.Get(), world.Find("Canvas/Modes/Easy/Check")->GetComponent<Text>());

    // The value is applied after the range, wherever it stands in the entry.
    const Slider* progress = world.Find("Canvas/Progress")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(progress->value(), 5);
    EXPECT_TRUE(progress->wholeNumbers);
    EXPECT_EQ(progress->fillRect.Get(), world.Find("Canvas/Progress/Fill"));

    const InputField* name = world.Find("Canvas/Name")->GetComponent<InputField>();
    EXPECT_EQ(name->text(), "小明");
    EXPECT_EQ(name->characterLimit, 6);
    // The field's text is passed on to the Text that displays it, whose own entry sets no string.
    EXPECT_EQ(name->textComponent->text, "小明");
    EXPECT_FALSE(name->placeholder->enabled());  // there is text to show

    const ScrollView* list = world.Find("Canvas/List")->GetComponent<ScrollView>();
    EXPECT_FALSE(list->horizontal);
    // Not mentioned in the scene, so the default stays in force; switching off one direction does
    // not affect the other.
    EXPECT_TRUE(list->vertical);
    GameObject* content = world.Find("Canvas/List/Content");
    EXPECT_EQ(list->content.Get(), content);
    const VerticalLayoutGroup* column = content->GetComponent<VerticalLayoutGroup>();
    // Sides left out of the padding object are zero. The order is left, right, top, bottom, so 24
    // and 16 land in the first and third places.
    EXPECT_EQ(column->padding, (RectOffset{24, 0, 16, 0}));
    EXPECT_FLOAT_EQ(column->spacing, 8);
    EXPECT_EQ(column->childAlignment, TextAnchor::UpperCenter);
    EXPECT_TRUE(column->childControlWidth);
    EXPECT_FALSE(column->childControlHeight);
    EXPECT_TRUE(column->childForceExpandWidth);
    EXPECT_EQ(content->GetComponent<ContentSizeFitter>()->verticalFit, ContentSizeFitter::FitMode::PreferredSize);
    // The axis the scene does not name keeps its default and is not fitted.
    EXPECT_EQ(content->GetComponent<ContentSizeFitter>()->horizontalFit, ContentSizeFitter::FitMode::Unconstrained);
    EXPECT_FLOAT_EQ(content->GetComponent<LayoutElement>()->flexibleWidth, 2);
    // The element's preferred height wins over the empty group's: the fitter sizes to it.
    EXPECT_FLOAT_EQ(content->rectTransform().size().y, 300);
}

TEST_F(WidgetScenes, EveryGraphicAndSelectableReadsAndCopiesTheFieldsTheyShare) {
    // Adds the remaining graphic types used below; the fixture's constructor has already
    // registered Text.
    RegisterGraphicComponents();
    // The colour #102030 written in the scenes, as its hex pairs 10, 20 and 30 are 16, 32 and 48.
    const Color ink{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1};
    for (const char* type : {"Image", "MeshGraphic", "Text"}) {
        SCOPED_TRACE(type);
        // The type name is spliced between two raw strings, so the same scene is loaded for each
        // type with nothing else changed.
        const std::string scene = std::string(R"({"objects": [{"name": "G", "components": [{"type": ")") + type +
                                  R"(", "color": "#102030", "raycastTarget": false}]}]})";
        const SceneLoadResult result = SceneLoader::BuildSceneText(world, scene, "inline");
        ASSERT_TRUE(result.ok()) << result.error;
        // The loaded object and a copy of it go through the same checks, so a field that is read
        // but not copied fails on the second pass.
        for (const GameObject* object : {result.root(), Instantiate(*result.root())}) {
            // Asking for the base class finds whichever graphic is attached, so the checks need
            // not know the concrete type.
            const Graphic* graphic = object->GetComponent<Graphic>();
            ASSERT_NE(graphic, nullptr);
            EXPECT_EQ(graphic->color, ink);
            EXPECT_FALSE(graphic->raycastTarget);
        }
    }
    // The same approach for the widgets that share the Selectable base, here with its interactable
    // field.
    for (const char* type : {"Button", "Toggle", "Slider", "InputField"}) {
        SCOPED_TRACE(type);
        const std::string scene = std::string(R"({"objects": [{"name": "S", "components": [{"type": ")") + type +
                                  R"(", "interactable": false}]}]})";
        const SceneLoadResult result = SceneLoader::BuildSceneText(world, scene, "inline");
        ASSERT_TRUE(result.ok()) << result.error;
        for (const GameObject* object : {result.root(), Instantiate(*result.root())}) {
            const Selectable* selectable = object->GetComponent<Selectable>();
            // Fatal on purpose: the next line dereferences the pointer.
            ASSERT_NE(selectable, nullptr);
            EXPECT_FALSE(selectable->interactable);
        }
    }
}

TEST_F(WidgetScenes, BadNamesStopTheLoadNamingTheField) {
    struct Case {
        const char* component;
        // A fragment to be found somewhere in the message, not the whole of it.
        const char* expected;
    };
    // In a raw string the closing parenthesis before the quote belongs to the delimiter. The first
    // expected text therefore ends after UpperCenter, with the list of names still open, while the
    // ones ending in two parentheses include the end of the list. The padding case shows that
    // unknown names are also caught inside a nested object, and the last that a button's click
    // event cannot be set from a scene.
    const Case cases[] = {
        {R"({"type": "HorizontalLayoutGroup", "childAlignment": "Centre"})",
         R"(field "childAlignment": unknown name "Centre" (known: UpperLeft, UpperCenter)"},
        {R"({"type": "ContentSizeFitter", "horizontalFit": "Preferred"})",
         R"(field "horizontalFit": unknown name "Preferred" (known: Unconstrained, MinSize, PreferredSize))"},
        {R"({"type": "VerticalLayoutGroup", "padding": {"inside": 3}})", R"(unknown field (known: left, right, top, bottom))"},
        {R"({"type": "Button", "onClick": "Canvas"})", R"(field "onClick": unknown field)"},
    };
    for (const Case& c : cases) {
        // The added brackets close, in turn, the component list, the object, the object list and
        // the scene.
        const std::string scene = std::string(R"({"objects": [{"name": "Canvas", "components": [)") + c.component + "]}]}";
        const SceneLoadResult result = SceneLoader::BuildSceneText(world, scene, "bad.json");
        // Not fatal, so one failing case does not keep the others from running.
        EXPECT_FALSE(result.ok()) << c.component;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
        // The name passed to the loader must appear in the message, so that the reader can tell
        // which scene is at fault.
        EXPECT_NE(result.error.find("bad.json"), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace varunel
