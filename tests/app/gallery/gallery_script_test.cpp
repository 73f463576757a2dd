/*
 * Plays scripts against the gallery scene inside the test process, with a headless engine, then
 * looks at the components themselves. The fixture loads the scene before each test, and its Run
 * passes the engine and the current options to the script runner. The engine lives as long as the
 * test, so a second Run continues from the state the first one left.
 */
#include <gtest/gtest.h>

#include <string>

#include "GalleryTestSupport.h"
#include "app/gallery/GalleryScreen.h"
#include "engine/core/World.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace varunel {
namespace {

class GalleryScript : public ::testing::Test {
protected:
    // A scene that does not load is a fatal failure here, and GoogleTest then skips the test body,
    // so the unchecked lookups below are not reached.
    void SetUp() override { gallery_testing::LoadGallery(engine); }
    ScriptResult Run(const std::string& script) { return ScriptRunner::Run(engine, script, options); }
    GalleryScreen& screen() { return *engine.world().Find("Gallery")->GetComponent<GalleryScreen>(); }

    Engine engine;  // headless
    ScriptOptions options;
};

// An expectation with a path checks that one object; without a path it accepts the text anywhere
// on screen. Clicking English twice shows that the chosen subject cannot be switched off by its
// own toggle. Backspace turns 林小雨 into 林小, so it must remove a whole character, which takes three
// bytes in UTF-8.
TEST_F(GalleryScript, EveryWidgetAnswersScriptedInput) {
    const ScriptResult r = Run(R"(# buttons: the counter changes its label, the disabled one does nothing
frames 1
expect text Gallery/Panel/ClickLabel 还没点过
click Gallery/Panel/ClickButton
expect text Gallery/Panel/ClickLabel 点了 1 次
click Gallery/Panel/DisabledButton
click Gallery/Panel/ClickButton
expect text 点了 2 次

# the toggle group keeps one subject on
expect text 选中：语文
click Gallery/Panel/Subjects/English
expect text Gallery/Panel/SubjectLabel 选中：外语
expect shown Gallery/Panel/Subjects/English/Dot
expect hidden Gallery/Panel/Subjects/Chinese/Dot
click Gallery/Panel/Subjects/English
expect text 选中：外语

# the single toggle, the slider and the text input
click Gallery/Panel/Mute
expect text 静音：开
expect shown Gallery/Panel/Mute/Check
drag Gallery/Panel/Volume/HandleArea/Handle 1000 0
expect text 音量 100
expect shown Gallery/Panel/NameField/Placeholder
click Gallery/Panel/NameField
type 林小雨
expect hidden Gallery/Panel/NameField/Placeholder
expect text Gallery/Panel/Greeting 你好，林小雨！
key Backspace
expect text Gallery/Panel/NameField 林小
key Enter
)");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(screen().clicks(), 2);  // the disabled button swallowed its click
    EXPECT_TRUE(engine.world().Find("Gallery/Panel/Mute")->GetComponent<Toggle>()->isOn());
    // The drag of 1000 goes well past the end of the track, so the value must stop at the maximum.
    EXPECT_FLOAT_EQ(engine.world().Find("Gallery/Panel/Volume")->GetComponent<Slider>()->value(), 100);
}

TEST_F(GalleryScript, TheListScrollsItsLastItemIntoViewAndTheCardFades) {
    const ScriptResult r = Run(R"(frames 1
expect shown Gallery/Panel/ListFrame/List/Content/Item1
expect hidden Gallery/Panel/ListFrame/List/Content/Item20
drag Gallery/Panel/ListFrame/List 0 2000
wait 1
expect shown Gallery/Panel/ListFrame/List/Content/Item20
expect text 第 20 项 · Item 20
expect hidden Gallery/Panel/ListFrame/List/Content/Item1
click Gallery/Panel/FadeButton
wait 0.5
expect text Gallery/Panel/FadeButton 淡入
)");
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(screen().cardFaded());
    // The faded card keeps an alpha of 0.15 rather than vanishing. The script's wait of 0.5
    // matters: the fade has to be finished for so small a tolerance to hold.
    EXPECT_NEAR(engine.world().Find("Gallery/Panel/FadeCard")->GetComponent<FadingGroup>()->alpha, 0.15f, 1e-4f);
}

TEST_F(GalleryScript, TheTypewriterLineIsRevealedAndReplayed) {
    const ScriptResult r = Run(R"(frames 1
wait 0.5
expect text 打字机：一个字
wait 3
expect text 一个字地出现，one by one.
click Gallery/Panel/ReplayButton
wait 0.1
expect text Gallery/Panel/TypewriterLine 打字
)");
    ASSERT_TRUE(r) << r.error;
    // Carries on in the same engine right after the replay's wait of 0.1, without restarting the
    // scene.
    const ScriptResult early = Run("expect text 一个字地出现");
    EXPECT_FALSE(early);  // the replay is still typing the start of the line
}

TEST_F(GalleryScript, AFailedExpectationNamesItsLineAndWhatWasFound) {
    // Set before Run, since the label is what the error message shows in place of a file name.
    options.label = "gallery_check.txt";
    const ScriptResult r = Run("frames 1\nclick Gallery/Panel/ClickButton\nexpect text Gallery/Panel/ClickLabel 点了 3 次\n"
                               "click Gallery/Panel/ClickButton\n");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.line, 3);
    EXPECT_EQ(r.commandsRun, 2);  // the run stopped at the failure
    EXPECT_EQ(r.error,
              "gallery_check.txt:3: expect text: wanted \"点了 3 次\" in \"Gallery/Panel/ClickLabel\", found \"点了 1 次\"");
    EXPECT_EQ(screen().clicks(), 1);
}

}  // namespace
}  // namespace varunel
