/*
 * Plays scripts against a small screen of real widgets and checks what they did, what counts as
 * shown, how failures are worded and how many frames were used. ScriptRunner::Run plays a script
 * to its end, stepping the engine itself or through a supplied runFrame; ScriptStepper plays the
 * same commands but leaves each frame to its caller, and one test holds the two to the same
 * result. The ScriptRun tests share a fixture whose engine has no drawing backend. Screenshots are
 * tested apart, with an offscreen backend and without one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "engine/script/ScreenQueries.h"
#include "engine/script/ScriptParser.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/Place.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

namespace fs = std::filesystem;
using testing::Place;

// Adds a child with a text that takes no pointer input, so a label lying over a field does not
// catch the clicks meant for the field.
Text& Label(GameObject& parent, const std::string& name, const std::string& text, Rect rect) {
    GameObject& object = parent.CreateChild(name);
    Place(object, rect);
    Text& t = object.AddComponent<Text>();
    t.text = text;
    t.raycastTarget = false;
    return t;
}

// A small screen: a counter button with its label, a name field, a slider, and a masked list with one
// item inside the mask and one scrolled out of it.
class ScriptRun : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so it only places them and adds
    // components. List is created here, after them, and so becomes the last child of Screen.
    ScriptRun() {
        Place(screen, {0, 0, 1080, 1920});
        Place(buttonObject, {100, 1500, 300, 120});
        buttonObject.AddComponent<Image>();
        Button& button = buttonObject.AddComponent<Button>();
        // Each click rewrites the label from the counter, which lets a test check a click both in
        // clicks and in the text on screen.
        clicked_ = button.onClick += [this] { count.text = "点了 " + std::to_string(++clicks) + " 次"; };

        Place(fieldObject, {100, 1200, 600, 120});
        fieldObject.AddComponent<Image>();
        InputField& field = fieldObject.AddComponent<InputField>();
        field.textComponent = &Label(fieldObject, "Text", "", {0, 0, 600, 120});

        Place(sliderObject, {100, 900, 400, 60});
        sliderObject.AddComponent<Image>();
        slider = &sliderObject.AddComponent<Slider>();
        // Starts in the middle, so a drag in either direction has room to show.
        slider->SetValueWithoutNotify(0.5f);

        GameObject& list = screen.CreateChild("List");
        Place(list, {100, 300, 400, 200});
        list.AddComponent<RectMask>();
        // Positions are relative to the list, whose mask is 200 high: Inside covers 100 to 180,
        // while Outside covers -300 to -220 and never touches it.
        Label(list, "Inside", "看得见", {0, 100, 400, 80});
        Label(list, "Outside", "看不见", {0, -300, 400, 80});
    }

    // Runs use the same engine, so whatever one script changes is still there for the next run in
    // the same test.
    ScriptResult Run(const std::string& script) { return ScriptRunner::Run(engine, script, options); }

    // The order of these members matters. The engine must exist before the objects made from it,
    // and the children are created in this order: Counter, Count, Name, Volume. The failure
    // messages below list them in that order.
    Engine engine;
    ScriptOptions options;
    GameObject& screen = engine.world().CreateObject("Screen");
    GameObject& buttonObject = screen.CreateChild("Counter");
    Text& count = Label(screen, "Count", "还没点过", {500, 1500, 400, 120});
    GameObject& fieldObject = screen.CreateChild("Name");
    GameObject& sliderObject = screen.CreateChild("Volume");
    Slider* slider = nullptr;
    int clicks = 0;
    Subscription clicked_;  // the counter button's listener
};

TEST_F(ScriptRun, ClicksTypingAndKeysReachTheWidgetsThroughTheInputQueue) {
    // The backspace takes the last character typed, so "小明 Li" becomes "小明 L". An expect line may
    // name an object and be met by a text below it, as with Screen/Name, whose text sits on a
    // child.
    const ScriptResult r = Run(
        "expect text 还没点过\n"
        "click Screen/Counter\n"
        "click Screen/Counter\n"
        "expect text Screen/Count 点了 2 次\n"
        "click Screen/Name\n"
        "type 小明 Li\n"
        "key Backspace\n"
        "expect text Screen/Name 小明 L\n"
        "drag Screen/Volume -100 0\n");
    EXPECT_TRUE(r) << r.error;
    EXPECT_EQ(r.commandsRun, 9);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(fieldObject.GetComponent<InputField>()->text(), "小明 L");
    // The slider is 400 wide, so -100 is a quarter of the range: 0.5 - 0.25 = 0.25.
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);  // from the centre, a quarter of its width to the left
}

TEST_F(ScriptRun, AClickGoesToWhateverCoversTheObjectLikeARealOne) {
    GameObject& cover = screen.CreateChild("Cover");  // drawn last: on top of the button
    // The cover spans 1400 to 1700 and the button 1500 to 1620, so the middle of the button is
    // well under it.
    Place(cover, {0, 1400, 1080, 300});
    cover.AddComponent<Image>();
    const ScriptResult r = Run("click Screen/Counter\nexpect text Screen/Count 点了 1 次");
    EXPECT_FALSE(r);
    EXPECT_EQ(clicks, 0);
    // The click itself does not fail, since it was delivered, only to the cover. The mistake shows
    // on the next line, where the label is still found with its old text: being covered does not
    // make an object hidden.
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.error, "script:2: expect text: wanted \"点了 1 次\" in \"Screen/Count\", found \"还没点过\"");
}

TEST_F(ScriptRun, FailuresStopAtTheirLineAndSayWhatWasExpectedAndFound) {
    // The label takes the place of "script" at the start of every message.
    options.label = "menu.txt";
    struct Case {
        std::string script;
        int line;
        std::string error;
    };
    // A line that cannot be parsed, such as "wait x", is reported in the same form as one that
    // fails while running. When the first word of expect text is not an object, the whole argument
    // is searched for on screen; if that word looks like a path, the message adds why it was not
    // found. The texts listed leave out "看不见", which is masked.
    const std::vector<Case> cases = {
        {"frames 1\nclick Screen/Countr", 2,
         "menu.txt:2: click: \"Screen\" has no child \"Countr\" (children: Counter, Count, Name, Volume, List)"},
        {"expect shown Nowhere/Button", 1, "menu.txt:1: expect shown: no top-level object \"Nowhere\" (there are: Screen)"},
        {"\n\nexpect text 点了 9 次", 3,
         "menu.txt:3: expect text: wanted a text on screen containing \"点了 9 次\", found only \"还没点过\", \"看得见\""},
        {"expect text Screen/Cnt 点了", 1,
         "menu.txt:1: expect text: wanted a text on screen containing \"Screen/Cnt 点了\", found only \"还没点过\", "
         "\"看得见\" (and \"Screen\" has no child \"Cnt\" (children: Counter, Count, Name, Volume, List))"},
        {"expect text Screen/List/Outside 看不见", 1,
         "menu.txt:1: expect text: wanted \"看不见\" in \"Screen/List/Outside\", found the object hidden: it lies "
         "outside the mask of \"Screen/List\""},
        {"expect text Screen/Counter 点", 1,
         "menu.txt:1: expect text: wanted \"点\" in \"Screen/Counter\", found no text on it or below it"},
        {"expect hidden Screen/Count", 1, "menu.txt:1: expect hidden: wanted \"Screen/Count\" hidden, found it shown"},
        {"type 你好", 1, "menu.txt:1: type: no text input has the keyboard focus (click one first)"},
        {"wait x", 1, "menu.txt:1: wait needs a number of seconds, 0 or more, got \"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptResult r = Run(c.script);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST_F(ScriptRun, ShownMeansActiveOpaqueOnScreenAndInsideMasks) {
    GameObject& box = screen.CreateChild("Box");
    Place(box, {600, 900, 100, 100});
    Image& image = box.AddComponent<Image>();
    // The group sits on Screen, not on the box, so the case with alpha 0 shows that fading is
    // inherited.
    FadingGroup& group = screen.AddComponent<FadingGroup>();

    // A change made to the built screen, and the reason the box should then be hidden.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string why;  // empty: shown
    };
    // The box is 100 wide on a screen of 1080. At x = 1030 it still has 50 units in view and
    // counts as shown; at 2000 it has none.
    const std::vector<Case> cases = {
        {"as built", [] {}, ""},
        {"inactive parent", [&] { screen.SetActive(false); }, "\"Screen\" is inactive"},
        {"inactive self", [&] { box.SetActive(false); }, "\"Screen/Box\" is inactive"},
        {"fading group at 0", [&] { group.alpha = 0; }, "its fading group alpha is 0"},
        {"transparent image", [&] { image.color.a = 0; }, "its graphics are disabled or fully transparent"},
        {"disabled image", [&] { image.SetEnabled(false); }, "its graphics are disabled or fully transparent"},
        {"off the screen", [&] { box.rectTransform().anchoredPosition = {2000, 900}; }, "it lies off the screen"},
        {"half on the screen", [&] { box.rectTransform().anchoredPosition = {1030, 900}; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(WhyNotShown(box), c.why);
        // Both commands run on the same state, and exactly one of them must pass, so shown and
        // hidden stay true opposites.
        const ScriptResult shown = Run("expect shown Screen/Box");
        const ScriptResult hidden = Run("expect hidden Screen/Box");
        EXPECT_EQ(shown.ok(), c.why.empty()) << shown.error;
        EXPECT_EQ(hidden.ok(), !c.why.empty()) << hidden.error;
        if (!c.why.empty()) {
            EXPECT_EQ(shown.error, "script:1: expect shown: wanted \"Screen/Box\" shown, found it hidden: " + c.why);
        }
        // Back to the built state.
        screen.SetActive(true);
        // Everything is put back, whichever part the case changed, because all the cases share
        // this one box.
        box.SetActive(true);
        group.alpha = 1;
        image.color.a = 1;
        image.SetEnabled(true);
        box.rectTransform().anchoredPosition = {600, 900};
    }
}

TEST_F(ScriptRun, ShownTextLeavesOutTagsAndTransparentCharacters) {
    // The last tag has an alpha of 00 and is never closed, so it hides everything up to the end.
    // Only "红" and "字" remain, joined because the tags between them are not shown.
    count.text = "<color=#C8102E>红</color>字<color=#00000000>藏起来";
    EXPECT_EQ(ShownText(count), "红字");
    EXPECT_TRUE(Run("expect text 红字"));
    EXPECT_FALSE(Run("expect text 藏起来"));
    count.richText = false;  // tags are shown as typed
    EXPECT_TRUE(Run("expect text </color>字"));
    // The component's own alpha applies to the whole text, so nothing is left of it.
    count.color.a = 0;
    EXPECT_EQ(ShownText(count), "");
}

TEST_F(ScriptRun, WaitsRunFramesAtTheStep) {
    // With steps of 0.1 the script needs 5 frames for 0.5 seconds, 3 as asked, 1 for 0.05 and none
    // for 0: 9 frames, or 0.9 seconds on the clock.
    options.frameSeconds = 0.1;
    const double before = engine.clock().unscaledTime();
    const ScriptResult r = Run("wait 0.5\nframes 3\nwait 0.05\nwait 0");
    EXPECT_TRUE(r) << r.error;
    EXPECT_EQ(r.framesRun, 5 + 3 + 1);  // a part of a step still takes a frame
    EXPECT_NEAR(engine.clock().unscaledTime() - before, 0.9, 1e-6);

    int calls = 0;
    // A supplied runFrame replaces the runner's own step, so it has to step the engine itself for
    // the click to arrive.
    options.runFrame = [&] {
        ++calls;
        engine.Step(0.1);
    };
    EXPECT_TRUE(Run("click Screen/Counter\nwait 0.2"));
    // The wait of 0.2 takes 2 of the 4 calls, which leaves 2 for the click.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(clicks, 1);
}

// A loop the script does not own (the browser's) steps it frame by frame: the same input in the same frames,
// the same result, and a failure still names its line.
TEST_F(ScriptRun, AStepperPlaysTheSameScriptOneFrameAtATime) {
    const std::string script =
        "click Screen/Counter\n"
        "click Screen/Name\n"
        "type 小明\n"
        "drag Screen/Volume -100 0\n"
        "wait 0.05\n"
        "expect text Screen/Count 点了 1 次\n"
        "expect text Screen/Name 小明\n";
    const ScriptResult blocking = Run(script);
    ASSERT_TRUE(blocking) << blocking.error;

    // The first run has changed the widgets, so they are put back before the second; otherwise the
    // count would read 2, the name would be typed twice and the slider would start from 0.25.
    clicks = 0;
    fieldObject.GetComponent<InputField>()->SetTextWithoutNotify("");
    slider->SetValueWithoutNotify(0.5f);
    ScriptStepper stepper(engine, ParseScript(script).commands, options);
    long frames = 0;
    // True from Advance means the script needs a frame before it can go on. The caller must run
    // exactly one each time, or waits and input would fall out of step with the blocking run.
    while (stepper.Advance()) {
        engine.Step(options.frameSeconds);
        ++frames;
    }
    EXPECT_TRUE(stepper.result()) << stepper.result().error;
    EXPECT_EQ(stepper.result().commandsRun, blocking.commandsRun);
    EXPECT_EQ(stepper.result().framesRun, blocking.framesRun);
    EXPECT_EQ(frames, blocking.framesRun);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);

    // One more click makes the count 2, not the 9 asked for, so this script ends on its second
    // line.
    ScriptStepper failing(engine, ParseScript("click Screen/Counter\nexpect text Screen/Count 点了 9 次\n").commands,
                          options);
    while (failing.Advance()) engine.Step(options.frameSeconds);
    EXPECT_TRUE(failing.ended());
    EXPECT_EQ(failing.result().line, 2);
    // Asking again after the end is allowed and still gives false.
    EXPECT_FALSE(failing.Advance());
}

TEST(ScriptScreenshot, WrittenUnderTheOutputFolderOnADrawingBackendAndSkippedHeadless) {
    const testing::ScratchDir scratch("script");
    const fs::path dir = scratch / "out";  // made by the first screenshot
    ScriptOptions options;
    options.outputDir = dir;
    {
        // A tenth of the design size in each direction, so the box placed at 1080 by 1920 fills
        // the whole picture.
        Engine engine(std::make_unique<OffscreenBackend>(Vector2Int{108, 192}));
        GameObject& box = engine.world().CreateObject("Box");
        Place(box, {0, 0, 1080, 1920});
        box.AddComponent<Image>().color = {0.784f, 0.063f, 0.180f, 1};
        const ScriptResult r = ScriptRunner::Run(engine, "frames 1\nscreenshot shots/red.png", options);
        ASSERT_TRUE(r) << r.error;
        const auto png = LoadImageFile(dir / "shots/red.png");
        ASSERT_TRUE(png);
        EXPECT_EQ(png->size(), (Vector2Int{108, 192}));
        // The colour comes back as bytes: 0.784 * 255 is about 200 (C8), 0.063 gives 16 (10),
        // 0.180 gives 46 (2E), and full alpha is FF.
        EXPECT_EQ(png->PixelAt(50, 50), 0xC8102EFFu);

        // With a plain file of this name in the way, the folder for blocker/x.png cannot be made,
        // which forces the write to fail.
        std::ofstream(dir / "blocker") << "a file where a folder would have to be";
        Log::SetEchoToStderr(false);
        const ScriptResult bad = ScriptRunner::Run(engine, "screenshot blocker/x.png", options);
        Log::SetEchoToStderr(true);
        EXPECT_FALSE(bad);
        // Only the start of the message is checked, as what follows may depend on the path of the
        // scratch folder.
        EXPECT_NE(bad.error.find("script:1: screenshot: cannot write"), std::string::npos) << bad.error;
    }
    {
        Engine engine;  // headless: nothing is drawn, so there is nothing to write
        Log::SetEchoToStderr(false);
        std::vector<std::string> lines;
        // The listener writes into lines by reference, so lines is declared first and outlives it.
        Subscription id = Log::MessageReceived() += [&](const LogMessage& m) { lines.push_back(m.message); };
        const ScriptResult r = ScriptRunner::Run(engine, "screenshot none.png", options);
        id.Reset();
        Log::SetEchoToStderr(true);
        // Skipping is not a failure, so a script that takes screenshots can also run headless; the
        // single log line is what tells the user that no file was written.
        EXPECT_TRUE(r) << r.error;
        EXPECT_FALSE(fs::exists(dir / "none.png"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "script:1: screenshot none.png skipped: the headless backend draws nothing");
    }
}

}  // namespace
}  // namespace varunel
