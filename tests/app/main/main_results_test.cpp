/*
 * Opens the results of a finished student in the main scene and checks the step-by-step reveal,
 * the admission letter, the share buttons, the answer review and the result card. Each test first
 * calls OpenResults, which builds an engine, loads the scene, waits out the logo, writes the
 * student into the manager and shows the end panel. From there the tests either call panel methods
 * directly or play script commands that click and wait. Pictures are checked on an offscreen
 * backend, text fit on headless ones of several shapes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "LayoutCheckSupport.h"
#include "MainSceneSupport.h"
#include "ResultsSupport.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "results/AnswerReview.h"
#include "results/EndPanel.h"

namespace varunel::main_testing {
namespace {

// Reads the file whole, line breaks included, since a script holds one command per line.
std::string ReadScript(const std::string& name) {
    std::ifstream in(std::string(VARUNEL_SOURCE_DIR) + "/tests/app/main/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The launch is left to each test because backend and student differ. The accessors look their
// component up by path on every call, so they stay right after the engine is replaced.
class Results : public MainScene {
protected:
    // The main scene on `backend`, past the logo, with a finished student's results open.
    void OpenResults(std::unique_ptr<Backend> backend = nullptr, const FinishedStudent& student = {}) {
        // With a null backend the engine runs on its headless one, which the share test later asks
        // for the opened pages.
        engine = std::make_unique<Engine>(std::move(backend));
        AudioSystem::Of(*engine);
        engine->GetSystem<Canvas>();
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine->world(), "main").ok());
        Play("frames 1\nwait 2.8\n");
        // The student is written into the manager of the scene just loaded, and before the panel
        // opens on those results.
        WriteFinishedStudent(manager(), student);
        GameHost::Current()->ShowEndPanel();
    }
    EndPanel& panel() { return Component<EndPanel>("Canvas/EndPanel"); }
    std::string ScoreLine(int i) { return Component<Text>("Canvas/EndPanel/Sheet/Row" + std::to_string(i) + "/Score").text; }
    std::string Total() { return Component<Text>("Canvas/EndPanel/Sheet/Total").text; }
};

// The script CI keeps pictures of, drawn offscreen: every picture is a drawn screen, and the screenshot
// button also leaves the result card beside the screen capture. CI names the folder the pictures are kept
// in (VARUNEL_RESULTS_SCREENSHOTS), and may ask for another language (VARUNEL_RESULTS_LANGUAGE) and a
// taller screen (VARUNEL_RESULTS_HEIGHT).
TEST_F(Results, EveryRevealStageTheReviewAndTheCardAreDrawn) {
    const auto setting = [](const char* name) { const char* v = std::getenv(name); return std::string(v != nullptr ? v : ""); };
    // The override is set before the engine starts and cleared once the results are open, so it
    // covers this launch without reaching later tests.
    if (!setting("VARUNEL_RESULTS_LANGUAGE").empty()) GameManager::languageOverride = setting("VARUNEL_RESULTS_LANGUAGE");
    const int height = setting("VARUNEL_RESULTS_HEIGHT").empty() ? 1920 : std::stoi(setting("VARUNEL_RESULTS_HEIGHT"));
    OpenResults(std::make_unique<OffscreenBackend>(Vector2Int{1080, height}));
    GameManager::languageOverride.reset();
    options.outputDir = setting("VARUNEL_RESULTS_SCREENSHOTS").empty() ? dataDir / "shots" : std::filesystem::path(setting("VARUNEL_RESULTS_SCREENSHOTS"));
    std::filesystem::create_directories(options.outputDir);
    options.label = "results_screens.txt";
    Play(ReadScript("results_screens.txt"));
    Play("click Canvas/EndPanel/ShareButtons/Screenshot\nframes 1\n");
    ASSERT_TRUE(std::filesystem::exists(dataDir / "test.png"));
    ASSERT_TRUE(std::filesystem::exists(dataDir / "result_card.png"));
    // The card is written to the data folder, while the loop below looks for every picture in the
    // output folder. Overwriting lets a kept folder be used again.
    std::filesystem::copy_file(dataDir / "result_card.png", options.outputDir / "result_card.png",
                               std::filesystem::copy_options::overwrite_existing);

    for (const char* name : {"results_subject1", "results_subject3", "results_subject6", "results_total", "results_letter",
                             "results_letter_anonymous", "review", "review_maths", "result_card"}) {
        SCOPED_TRACE(name);
        const auto picture = LoadImageFile(options.outputDir / (std::string(name) + ".png"));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 1080);
        // The card keeps its 1920 height whatever the screen height is.
        EXPECT_EQ(picture->height(), std::string(name) == "result_card" ? 1920 : height);
        std::set<std::uint32_t> colours;
        int black = 0, samples = 0;
        // Samples every fourth pixel both ways: 1080 x 1920 gives 270 x 480 = 129600 samples, so
        // fewer than 6480 may be near black. The shift drops the lowest byte and leaves RGB; a
        // pixel is near black when its three channels add up to less than 30.
        for (int y = 0; y < picture->height(); y += 4) {
            for (int x = 0; x < picture->width(); x += 4) {
                const std::uint32_t p = picture->PixelAt(x, y) >> 8;
                colours.insert(p);
                black += ((p >> 16) + ((p >> 8) & 0xff) + (p & 0xff)) < 30;
                ++samples;
            }
        }
        EXPECT_GT(colours.size(), 150u);
        EXPECT_LT(black, samples / 20);
    }
}


// messageIndex counts the steps: 0 to 5 each reveal one subject, 6 the total and 7 the letter.
TEST_F(Results, TheRevealGoesStepByStepAndIgnoresPressesWhileAStepRuns) {
    OpenResults();
    EndPanel& p = panel();
    // Sheet 5, 4, 3 right in the compulsory subjects; 物理 5, 化学 2, 地理 4.
    EXPECT_EQ(p.scoreReal, (std::vector<int>{150, 120, 90, 100, 40, 80}));
    // Each of five questions is worth 30 in a compulsory subject and 20 in an elective: 4 right
    // give 120 or 80. The sum is 150 + 120 + 90 + 100 + 40 + 80 = 580.
    EXPECT_EQ(p.totleScore, 580);
    EXPECT_EQ(p.liCount, 2);
    EXPECT_EQ(p.daxue, "某985大学");
    EXPECT_EQ(p.zhuanye, "机械");
    // The first step runs at once: the chart shows the first subject without growing.
    EXPECT_EQ(ScoreLine(0), "语文: 150/150");
    EXPECT_EQ(ScoreLine(1), "");
    EXPECT_FLOAT_EQ((*Component<RadarMap>("Canvas/EndPanel/Sheet/Radar/Chart").values())[0], 1.0f);
    EXPECT_FALSE(Component<Button>("Canvas/EndPanel/Sheet/Next").interactable);
    p.OnClickNextButton();  // ignored: the step still runs
    Play("wait 0.5\n");
    p.OnClickNextButton();
    // The step is still running at 0.5 s, so neither press moved the index. By 0.9 s the button is
    // live again, which is why each later click is followed by a wait of 0.9.
    EXPECT_EQ(p.messageIndex, 0);
    Play("wait 0.4\n");
    EXPECT_TRUE(Component<Button>("Canvas/EndPanel/Sheet/Next").interactable);
    // Five clicks take the index from 0 to 5, the last subject; the total must stay empty until
    // the sixth.
    for (int m = 1; m <= 5; ++m) Play("click Canvas/EndPanel/Sheet/Next\nwait 0.9\n");
    EXPECT_EQ(ScoreLine(1), "数学: 120/150");
    EXPECT_EQ(ScoreLine(5), "地理: 80/100");
    // The chart holds each score as a share of its full mark: 90/150 = 0.6, 40/100 = 0.4.
    EXPECT_EQ(*Component<RadarMap>("Canvas/EndPanel/Sheet/Radar/Chart").values(), (std::vector<float>{1, 0.8f, 0.6f, 1, 0.4f, 0.8f}));
    EXPECT_EQ(Total(), "");
    Play("click Canvas/EndPanel/Sheet/Next\nwait 0.9\n");
    // The full mark is 3 x 150 + 3 x 100 = 750.
    EXPECT_EQ(Total(), "总分580/750");
    EXPECT_FALSE(Shown("Canvas/EndPanel/Letter"));
    Play("click Canvas/EndPanel/Sheet/Next\nwait 0.2\n");
    // The seventh step takes longer than the others: the buttons are not there after 0.2 s, but
    // are after 2.7 s.
    EXPECT_FALSE(Shown("Canvas/EndPanel/ShareButtons"));
    Play("wait 2.5\n");
    EXPECT_TRUE(Shown("Canvas/EndPanel/Letter"));
    EXPECT_TRUE(Shown("Canvas/EndPanel/ShareButtons"));
    EXPECT_EQ(Component<Text>("Canvas/EndPanel/Letter/Paper/Daxue").text, "某985大学");
    EXPECT_EQ(Component<Text>("Canvas/EndPanel/Letter/Paper/Zhuanye").text, "机械系");
    EXPECT_EQ(Component<Text>("Canvas/EndPanel/Letter/Envelope/To").text, "林小雨收");
    EXPECT_FALSE(Shown("Canvas/EndPanel/Letter/Paper/ChildMode"));
    p.OnClickNextButton();
    p.OnClickNextButton();
    // Seven clicks brought the index to 7. Both calls count although no frame passes between them,
    // so it ends at 9.
    EXPECT_EQ(p.messageIndex, 9);  // later steps reveal nothing and end at once
    EXPECT_TRUE(Shown("Canvas/EndPanel/Letter"));
}

TEST_F(Results, TheLetterHidesTheNameWhileItsToggleIsOn) {
    OpenResults(nullptr, FinishedStudent{.isChildMode = true});
    Play("frames 1\n");
    const std::string named = "林小雨同学\n恭喜你被我校录取";
    Text& ketao = Component<Text>("Canvas/EndPanel/Letter/Paper/Ketao");
    EXPECT_EQ(ketao.text, named);
    Toggle& hide = Component<Toggle>("Canvas/EndPanel/Letter/Paper/HideName");
    hide.SetIsOn(true);
    EXPECT_EQ(ketao.text, "不愿透漏姓名的同学\n恭喜你被我校录取");
    // The card follows the toggle as well, with the letter's line break turned into a space.
    EXPECT_EQ(panel().CardData().addressee, "不愿透漏姓名的同学 恭喜你被我校录取");
    hide.SetIsOn(false);
    EXPECT_EQ(ketao.text, named);
    // Looks at the object's own flag, so the check does not depend on the letter around it being
    // revealed.
    EXPECT_TRUE(Object("Canvas/EndPanel/Letter/Paper/ChildMode").activeSelf());
}

TEST_F(Results, TheShareButtonsCopyOpenTheChannelsPagesAndGoBackToTheStart) {
    OpenResults();
    Play("wait 0.9\n");
    EndPanel& p = panel();
    // On the desktop the share sheet is the clipboard.
    Platform::SetClipboardText("");
    p.OnClickShare();
    // rfind from position 0 tests for a prefix. The text already gives the full 580, although only
    // the first reveal step has run.
    EXPECT_EQ(Platform::clipboardText().rfind("我在<Varunel>得了580分", 0), 0u) << Platform::clipboardText();
    p.CopyText();
    const std::string copied = Platform::clipboardText();
    EXPECT_EQ(copied.rfind("我在<Varunel>得了580分\n考上了某985大学  机械系\n", 0), 0u) << copied;
    EXPECT_NE(copied.find(manager().channel.channeShopLink), std::string::npos);
    EXPECT_EQ(TipText(), "分享内容已复制到剪切板,粘贴到你要分享的平台吧!");
    p.OnClickStore();
    p.OnClickForm();
    // The headless backend keeps a list of the addresses it was asked to open, in call order:
    // store first, then forum.
    const std::vector<std::string>& opened = engine->headless()->openedUrls();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], manager().channel.channeShopLink);
    EXPECT_EQ(opened[1], manager().channel.channeForumlLink);
    p.OnClickBack();
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/EndPanel"));
    EXPECT_TRUE(Shown("Canvas/TitlePanel"));
}

TEST_F(Results, TheReviewShowsWhatWasTickedAndSurvivesARestart) {
    OpenResults();
    Relaunch();
    Play("frames 1\nwait 2.8\n");
    // The student is not written again after the relaunch, so the review has to come from what was
    // saved.
    GameHost::Current()->ShowEndPanel();
    panel().OnClickReview();
    Frames(2);
    AnswerReview& review = Component<AnswerReview>("Canvas/EndPanel/AnswerReview");
    EXPECT_EQ(review.subjects(), SubjectsOf(FinishedStudent{}));
    Play("key Right\nkey Right\nframes 2\n");  // 外语: 3 right, the fourth left blank, the fifth ticked wrong
    EXPECT_EQ(review.currentIndex(), 2);
    ASSERT_EQ(review.rows().size(), 5u);
    EXPECT_NE(Component<Text>("Canvas/EndPanel/AnswerReview/Summary").text.find("3/5"), std::string::npos);
    const auto verdictOf = [&](int row) { return review.rows()[static_cast<std::size_t>(row)].Get()->Find("Verdict")->GetComponent<Text>()->text; };
    EXPECT_NE(verdictOf(0).find("答对了，正确答案是A"), std::string::npos) << verdictOf(0);
    EXPECT_NE(verdictOf(3).find("没有作答，正确答案是D"), std::string::npos) << verdictOf(3);
    // Question 5 had the right option at A and B ticked.
    GameObject& last = *review.rows()[4].Get();
    EXPECT_NE(verdictOf(4).find("你选了B，正确答案是A"), std::string::npos) << verdictOf(4);
    // The right option is coloured even though it was not ticked, and the wrong tick has a colour
    // of its own, so one row shows both.
    EXPECT_NE(last.Find("OptionA")->GetComponent<Text>()->text.find("#2E9E5B"), std::string::npos);
    EXPECT_NE(last.Find("OptionB")->GetComponent<Text>()->text.find("#C8102E"), std::string::npos);
    // From index 2 the presses go to 1, 0 and then past the start to 5, the last of six subjects.
    Play("key Left\nkey Left\nkey Left\nframes 2\n");
    EXPECT_EQ(review.currentIndex(), 5);  // wraps round to 地理
    Play("key Escape\nframes 1\n");
    EXPECT_FALSE(Shown("Canvas/EndPanel/AnswerReview"));
}

// Every text of the results, the letter and the review fits, in each language and screen shape.
TEST_F(Results, EveryTextFitsInEachLanguageAndShape) {
    const std::string script = ReadScript("results_screens.txt");
    for (const std::string& language : kLanguages) {
        for (const Vector2Int shape : kScreenShapes) {
            SCOPED_TRACE(language + " at " + std::to_string(shape.x) + "x" + std::to_string(shape.y));
            // Each pairing of language and shape starts over with a new engine, so no state or
            // layout carries over from the one before.
            StartOverIn(language);
            OpenResults(std::make_unique<HeadlessBackend>(shape));
            const std::string faults = PlayCheckingLayout(*engine, script, language, options);
            EXPECT_TRUE(faults.empty()) << faults;
            // Proves that the translation is in effect, so the English pass really measures
            // English text.
            if (language == "en") {
                EXPECT_EQ(Component<Text>("Canvas/EndPanel/Letter/Paper/Zhuanye").text, "Department of Mechanical Engineering");
            }
        }
    }
    GameManager::languageOverride.reset();
}

}  // namespace
}  // namespace varunel::main_testing
