#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/tween/TweenPlayer.h"
#include "game/TextDialogue.h"

namespace varunel {
namespace {

constexpr float kFrame = 1.0f / 60;

// A dialogue box with its text and a 0.3 s show/hide tween, hidden as the game manager leaves it.
class DialogueBox : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& panel = engine.world().CreateObject("Dialogue");
        GameObject& box = engine.world().CreateObject("Box", &panel);
        GameObject& line = engine.world().CreateObject("Line", &box);
        text = &line.AddComponent<Text>();
        TweenPlayer& tween = box.AddComponent<TweenPlayer>();
        tween.duration = 0.3f;
        tween.tracks.push_back(TweenTrack{.property = TweenProperty::AnchoredPosition, .from = {0, -400}, .to = {0, 100}});
        dialogue = &panel.AddComponent<TextDialogue>();
        dialogue->normalTime = 0.1f;
        dialogue->skipTime = 0.02f;
        dialogue->text = Handle<Text>(text);
        dialogue->tp = Handle<TweenPlayer>(&tween);
        subscriptions.push_back(dialogue->OnFinish += [this] { ++finished; });
        panel.SetActive(false);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Steps until printing stops; returns how many frames that took.
    int FramesUntilPrinted(int limit = 2000) {
        int n = 0;
        while (dialogue->isPrinting && n < limit) {
            engine.Step(kFrame);
            ++n;
        }
        return n;
    }
    void OpenWith(const std::string& line) {
        dialogue->Show(line);
        Frames(30);  // the show tween has arrived
        ASSERT_TRUE(dialogue->isPrinting);
    }

    Engine engine;
    Text* text = nullptr;
    TextDialogue* dialogue = nullptr;
    int finished = 0;
    std::vector<Subscription> subscriptions;  // the listeners above, for the fixture's life
};

TEST_F(DialogueBox, PrintingStartsWhenTheShowTweenArrivesAndRevealsOneCodePointPerStep) {
    dialogue->normalTime = 10;  // one step by itself; the rest are run by hand
    dialogue->Show(std::string("考场"));
    EXPECT_TRUE(dialogue->isShowing);
    EXPECT_FALSE(dialogue->isPrinting);  // still opening
    Frames(30);
    ASSERT_TRUE(dialogue->isPrinting);
    // The first step shows the whole line transparent; each later one shows one more character.
    EXPECT_EQ(text->text, "<color=#00000000>考场</color>");
    dialogue->PrintStep(20);
    EXPECT_EQ(text->text, "考<color=#00000000>场</color>");
    dialogue->PrintStep(20);
    EXPECT_EQ(text->text, "考场<color=#00000000></color>");
    EXPECT_TRUE(dialogue->isPrinting);
    dialogue->PrintStep(20);  // the n + 2 = 4th step: the line is out
    EXPECT_FALSE(dialogue->isPrinting);
}

TEST_F(DialogueBox, StepsPerLineAreCharactersPlusTwo) {
    struct Case {
        std::string line;
        int steps;
    };
    for (const Case& c : {Case{"", 2}, Case{"一", 3}, Case{"你好吗", 5}, Case{"ok", 4}}) {
        dialogue->messages.clear();
        dialogue->Show(c.line);
        dialogue->isPrinting = true;
        dialogue->timer = 0;
        int steps = 0;
        while (dialogue->isPrinting && steps < 20) {
            dialogue->PrintStep(1.0f);  // every call is a step
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << c.line;
    }
}

TEST_F(DialogueBox, ATapWhilePrintingSpeedsUpInsteadOfCompletingTheLine) {
    OpenWith("一二三四五六七八九十");
    Frames(13);  // about two more characters at 0.1 s each
    dialogue->OnClick();
    EXPECT_TRUE(dialogue->isPrinting);  // not completed at once
    EXPECT_FLOAT_EQ(dialogue->wordTime, 0.02f);
    const int remaining = 10 + 2 - dialogue->currentWordIndex;  // steps left, the closing one included
    ASSERT_GE(remaining, 4);
    const int frames = FramesUntilPrinted();
    EXPECT_GE(frames, remaining - 1);
    EXPECT_LE(frames, 2 * remaining);  // 0.02 s a step; at 0.1 s it would take six frames a step
    EXPECT_EQ(text->text, "一二三四五六七八九十<color=#00000000></color>");
}

TEST_F(DialogueBox, ASkipTimeOfZeroRevealsOneCharacterPerFrame) {
    dialogue->skipTime = 0;
    OpenWith("一二三四五");
    dialogue->OnClick();
    const int remaining = 5 + 2 - dialogue->currentWordIndex;  // index k..5, then the step that ends printing
    EXPECT_EQ(FramesUntilPrinted(), remaining);
}

TEST_F(DialogueBox, LinesAdvanceOnTapsAndTheBoxClosesOnceAfterTheLast) {
    dialogue->Show(std::string("第一句"));
    dialogue->Show(std::string("第二句"));  // queued; restarts the first line from its start
    Frames(30);
    FramesUntilPrinted();
    EXPECT_EQ(dialogue->messages.size(), 2u);
    dialogue->OnClick();  // next line
    EXPECT_EQ(dialogue->messages.size(), 1u);
    EXPECT_TRUE(dialogue->isPrinting);  // the box is open: printing starts at once
    FramesUntilPrinted();
    EXPECT_NE(text->text.find("第二句"), std::string::npos);
    dialogue->OnClick();  // the last line: the hide tween starts
    Frames(5);
    dialogue->OnClick();  // a tap during the hide tween changes nothing
    Frames(30);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(dialogue->isShowing);
    EXPECT_FALSE(dialogue->gameObject().activeSelf());
}

TEST_F(DialogueBox, SkipDropsEveryLineAndFiresOnFinishOnce) {
    for (const char* line : {"甲", "乙", "丙"}) dialogue->Show(std::string(line));
    Frames(35);
    dialogue->OnClickSkip();
    EXPECT_TRUE(dialogue->messages.empty());
    EXPECT_FALSE(dialogue->isPrinting);
    Frames(30);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(dialogue->gameObject().activeSelf());
}

TEST_F(DialogueBox, ShowingNothingOnAnOpenEmptyBoxClosesIt) {
    OpenWith("唯一一句");
    dialogue->messages.clear();
    dialogue->Show(nullptr);
    Frames(30);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(dialogue->isShowing);
}

}  // namespace
}  // namespace varunel
