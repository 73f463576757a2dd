/*
 * Activates scene objects that carry a MutilangText and checks which Text widgets receive the
 * looked-up string. The component reads its key, args and widget references in Awake, so the
 * fixture builds each label inactive, fills the fields and lets the test activate it. Lookups go
 * through the static MutilangManager, whose table and language come from the host set up by
 * LangTest. The last test takes the same path through a JSON scene instead of code.
 */
#include "services/lang/MutilangText.h"

#include <gtest/gtest.h>

#include <string>

#include "LangTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRegistration.h"
#include "services/lang/LangRegistration.h"

namespace varunel {
namespace {

const char* kLabelTable = R"([
    {"key": "ui_newGame", "cn": "新的开始", "en": "New start"},
    {"key": "分数:x", "cn": "分数:{0}", "en": "Score: {0}"}
])";

class MutilangTextTest : public lang_testing::LangTest {
protected:
    // No language is passed to UseTable here; the tests expect the "cn" column until one of them
    // changes the setting.
    void SetUp() override {
        LangTest::SetUp();
        UseTable(kLabelTable);
    }

    // An inactive label with a text widget and the localiser; activating it runs Awake.
    MutilangText& Label(const std::string& key, const std::string& args, bool withText = true) {
        GameObject& object = engine.world().CreateObject("Label");
        // Must come before AddComponent: on an active object Awake would run at once, with the key
        // and widget references still empty.
        object.SetActive(false);
        varunel::Text& text = object.AddComponent<varunel::Text>();
        text.text = "authored";
        MutilangText& lang = object.AddComponent<MutilangText>();
        // Without this the widget still sits on the object but the component has no reference to
        // it, which separates "not assigned" from "not there".
        if (withText) lang.Text = &text;
        lang.Key = key;
        lang.args = args;
        return lang;
    }

    Engine engine;
};

TEST_F(MutilangTextTest, WritesTheLookedUpTextWhenCreated) {
    struct Case {
        std::string key, args, expected;
    };
    const std::vector<Case> cases = {
        {"ui_newGame", "", "新的开始"},
        {"分数:x", "", "分数:{0}"},  // empty args: looked up without arguments
        {"分数:x", "5", "分数:5"},
        {"ui_missing", "", "ui_missing"},
        {"ui_missing", "5", "ui_missing"},
    };
    for (const Case& c : cases) {
        MutilangText& lang = Label(c.key, c.args);
        EXPECT_EQ(lang.Text->text, "authored") << "nothing happens before Awake";
        lang.gameObject().SetActive(true);
        EXPECT_EQ(lang.Text->text, c.expected) << c.key << " / " << c.args;
    }
}

TEST_F(MutilangTextTest, WritesBothWidgetsAndChangesNothingWithoutOne) {
    MutilangText& both = Label("ui_newGame", "");
    varunel::Text& second = engine.world().CreateObject("Rich").AddComponent<varunel::Text>();
    both.tmp = &second;
    both.gameObject().SetActive(true);
    EXPECT_EQ(both.Text->text, "新的开始");
    EXPECT_EQ(second.text, "新的开始");

    MutilangText& onlyTmp = Label("分数:x", "7", /*withText=*/false);
    varunel::Text& third = engine.world().CreateObject("Rich2").AddComponent<varunel::Text>();
    onlyTmp.tmp = &third;
    onlyTmp.gameObject().SetActive(true);
    EXPECT_EQ(third.text, "分数:7");
    // Awake writes only to assigned references; it does not go looking for a widget on its own
    // object.
    EXPECT_EQ(onlyTmp.GetComponent<varunel::Text>()->text, "authored");

    MutilangText& none = Label("ui_newGame", "", /*withText=*/false);
    none.gameObject().SetActive(true);
    EXPECT_EQ(none.GetComponent<varunel::Text>()->text, "authored");
    EXPECT_EQ(log.Count(LogKind::Error), 0);
}

TEST_F(MutilangTextTest, SetsItsTextOnceOnly) {
    MutilangText& lang = Label("分数:x", "5");
    lang.gameObject().SetActive(true);
    // Args, language and cached table all change before the object is activated again, so a second
    // lookup would show as "Score: 9" instead of "分数:5".
    lang.args = "9";
    host.settings.language = "en";
    MutilangManager::ClearCache();
    lang.gameObject().SetActive(false);
    lang.gameObject().SetActive(true);
    EXPECT_EQ(lang.Text->text, "分数:5");
}

TEST_F(MutilangTextTest, ResetFindsTheTextOnTheSameObject) {
    MutilangText& lang = Label("ui_newGame", "", /*withText=*/false);
    lang.Reset();
    EXPECT_EQ(lang.Text.Get(), lang.GetComponent<varunel::Text>());

    GameObject& bare = engine.world().CreateObject("Bare");
    MutilangText& alone = bare.AddComponent<MutilangText>();  // active: Awake runs with nothing set
    // Starts from a reference to another object's widget, to show that Reset clears the field when
    // its own object has no Text rather than keeping the old value.
    alone.Text = lang.Text;
    alone.Reset();
    EXPECT_TRUE(alone.Text.Empty());
}

TEST_F(MutilangTextTest, SceneFilesSetEveryFieldBeforeTheLookup) {
    RegisterTextComponents();
    RegisterLangComponents();
    // "Text" and "tmp" name scene objects, and "Shadow" is listed after the object that refers to
    // it. Both widgets end up with "分数:88", so references to later objects must be resolved before
    // Awake runs.
    const SceneLoadResult result = SceneLoader::BuildSceneText(engine.world(), R"({"objects": [
        {"name": "Score", "components": [
            {"type": "Text", "text": "..."},
            {"type": "MutilangText", "Text": "Score", "tmp": "Shadow", "Key": "分数:x", "args": "88"}]},
        {"name": "Shadow", "components": [{"type": "Text"}]},
        {"name": "Plain", "components": [{"type": "MutilangText", "Text": null, "Key": "ui_newGame"}]}
    ]})", "inline");
    // Unregistered before the first ASSERT, which would leave the function on failure and carry
    // the registrations over into other tests.
    ComponentRegistry::Unregister("MutilangText");
    ComponentRegistry::Unregister("Text");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.roots.size(), 3u);
    EXPECT_EQ(result.roots[0]->GetComponent<varunel::Text>()->text, "分数:88");
    EXPECT_EQ(result.roots[1]->GetComponent<varunel::Text>()->text, "分数:88");
    const MutilangText* plain = result.roots[2]->GetComponent<MutilangText>();
    EXPECT_TRUE(plain->Text.Empty());
    EXPECT_EQ(plain->Key, "ui_newGame");
    EXPECT_EQ(plain->args, "");
}

}  // namespace
}  // namespace varunel
