#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "PaperSceneSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/json/JsonWriter.h"
#include "exam/PaperReview.h"
#include "platform/ad/ADManager.h"

namespace varunel::main_testing {
namespace {

TEST_F(PaperScene, TheCountdownShowsThreeTwoOneWithTimeFrozenThenThePaperSlidesIn) {
    LaunchWithStudent();
    manager().EnterLevel(Level("物理"));
    const auto& number = Component<Text>("Canvas/CoutDownUI/Card/Ring/Number");
    const CoutDownUI& countdown = Component<CoutDownUI>("Canvas/CoutDownUI");
    std::vector<std::string> shown;
    bool frozen = true;
    while (Shown("Canvas/CoutDownUI")) {
        if (shown.empty() || shown.back() != number.text) {
            shown.push_back(number.text);
            EXPECT_EQ(countdown.audioObject.isPlaying, !number.text.empty()) << number.text;  // a tick with each number
        }
        frozen = frozen && Time::timeScale() == 0;
        EXPECT_FALSE(Shown(kPaper));
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "3", "2", "1"}));
    EXPECT_TRUE(frozen);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Component<Text>("Canvas/CoutDownUI/Card/Message").text, "发放考卷中...");
    Play("wait 0.2\nexpect shown Canvas/ExaminationPanel\n");
    // The sheet rises from below and settles on the desk.
    RectTransform& sheet = Object("Canvas/ExaminationPanel/Sheet/Paper").rectTransform();
    EXPECT_LT(sheet.anchoredPosition.y, -100);
    Play("wait 1\n");
    EXPECT_EQ(sheet.anchoredPosition.y, 0);
}

// The paper draws from the student's bank: all five of a five-question library, in some order, each with
// a fresh order of its four options and nothing ticked.
TEST_F(PaperScene, AFiveQuestionLibraryGivesAPaperOfAllFiveFromTheStudentsBank) {
    for (const bool easy : {false, true}) {
        SCOPED_TRACE(easy ? "easy mode" : "normal");
        LaunchWithStudent(easy);
        const TimuList normal = Tagged(5, "普");
        const TimuList simple = Tagged(5, "简");
        UseLibrary("物理", normal);
        UseLibrary("物理", simple, true);
        EnterPaper();
        const TimuList& expected = easy ? simple : normal;
        ASSERT_EQ(paper().timus.size(), 5u);
        EXPECT_EQ(std::set(paper().timus.begin(), paper().timus.end()), std::set(expected.begin(), expected.end()));
        for (const auto& q : paper().timus) {
            std::vector<int> sorted = q->order;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
            EXPECT_EQ(q->select, -1);
        }
        EXPECT_EQ(Component<Text>(std::string(kSheet) + "/Title").text, "高等学校招生考试" + Level("物理").GetLevelName());
        // The first page: its number, the stem without its quotes, options with line breaks removed.
        const Timu& first = ShownQuestion();
        EXPECT_EQ(Component<Text>(std::string(kSheet) + "/TiTitle").text, "第 1 题");
        EXPECT_EQ(Component<Text>(std::string(kSheet) + "/Stem").text, first.tiganParts[0].str.substr(1, first.tiganParts[0].str.size() - 2));
        for (int p = 0; p < 4; ++p) {
            const std::string line = Component<Text>(std::string(kSheet) + "/Options/Option" + std::to_string(p) + "/Label").text;
            EXPECT_EQ(line.substr(0, 2), std::string(1, static_cast<char>('A' + p)) + ".");
            EXPECT_EQ(line.find('\n'), std::string::npos);
        }
        EXPECT_FALSE(Shown(std::string(kSheet) + "/Figure"));
        engine.reset();
    }
}

TEST_F(PaperScene, OnlyTheLastTickCountsAndHandingInRecordsTheRightAnswers) {
    LaunchWithStudent();
    UseLibrary("物理", Tagged(5, "题"));
    EnterPaper();
    const std::string up = "Canvas/ExaminationPanel/Nav/Up", down = "Canvas/ExaminationPanel/Nav/Down",
                      handIn = "Canvas/ExaminationPanel/Nav/HandIn";
    // Page 1: B, then D. Pages 2 to 4: the right option. Page 5: nothing.
    Tick(1);
    Tick(3);
    EXPECT_EQ(ShownQuestion().select, 3);
    EXPECT_FALSE(Shown(up));
    EXPECT_FALSE(Shown(handIn));
    const int firstRight = RightPosition();
    for (int page = 1; page < 4; ++page) {
        Next();
        Tick(RightPosition());
    }
    Next();
    EXPECT_TRUE(Shown(up));
    EXPECT_FALSE(Shown(down));
    EXPECT_TRUE(Shown(handIn));
    // Back on page 1 its tick is drawn again from the answer.
    Play("click " + up + "\nwait 0.7\nclick " + up + "\nwait 0.7\nclick " + up + "\nwait 0.7\nclick " + up + "\nwait 0.7\n");
    ASSERT_EQ(paper().page, 0);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(Component<Toggle>(std::string(kSheet) + "/Options/Option" + std::to_string(p)).isOn(), p == 3) << p;
    for (int page = 0; page < 4; ++page) Next();

    HandIn();
    const int expected = 3 + (firstRight == 3 ? 1 : 0);
    EXPECT_EQ(Level("物理").saveData.score, expected);
    // The answer review keeps the paper as it was shown and ticked.
    const std::optional<ReviewedPaper> kept = PaperReview::LastPaper("物理");
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->questions.size(), 5u);
    EXPECT_EQ(kept->questions[0].select, 3);
    EXPECT_EQ(kept->questions[0].rightPosition, firstRight);
    EXPECT_EQ(kept->questions[0].options[static_cast<std::size_t>(firstRight)], paper().timus[0]->rightStr);
    EXPECT_EQ(kept->questions[4].select, -1);
    EXPECT_EQ(kept->RightCount(), expected);
    EXPECT_TRUE(Level("物理").saveData.isPass);
    EXPECT_EQ(Level("物理").saveData.playCount, 1);
    // After hand-in ticks and a second hand-in change nothing.
    Tick(0);
    Tick(2);
    EXPECT_EQ(ShownQuestion().select, -1);
    paper().OnClickJiaoJuan();
    EXPECT_EQ(Level("物理").saveData.playCount, 1);
    const std::string record = R"({"score":)" + std::to_string(expected) + R"(,"isPass":true,"playCount":1})";
    EXPECT_NE(CopiesOf("Level").find(WriteJson(Json("物理")) + ":" + WriteJson(Json(record))), std::string::npos)
        << CopiesOf("Level");
    // The desk's closing animation plays out in real time, then the paper is gone.
    EXPECT_EQ(Component<Animator>(kPaper).currentState(), "考试结束");
    Play("wait 2\n");
    EXPECT_FALSE(Shown(kPaper));
}

TEST_F(PaperScene, APaperWithNothingTickedScoresZeroAndStillPasses) {
    LaunchWithStudent();
    EnterPaper("历史");
    for (int page = 0; page < 4; ++page) Next();
    HandIn();
    EXPECT_EQ(Level("历史").saveData.score, 0);
    EXPECT_TRUE(Level("历史").saveData.isPass);
    EXPECT_EQ(Level("历史").saveData.playCount, 1);
}

// A turn past either end redraws the page at once without a sound; a turn inside the paper slides and
// sounds, and a second turn while it slides is ignored.
TEST_F(PaperScene, PageTurnsSlideInsideThePaperAndRedrawSilentlyAtItsEnds) {
    LaunchWithStudent();
    EnterPaper();
    struct Case {
        int from, dir, to;
        bool slides;
    };
    const Case cases[] = {{0, -1, 0, false}, {0, 0, 0, false}, {0, 1, 1, true}, {4, 1, 4, false}, {4, -1, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.dir));
        paper().page = c.from;
        paper().RefreshPage(0);
        Play("wait 0.8\n");  // the last sound has ended
        paper().ChangePage(c.dir);
        EXPECT_EQ(paper().changing, c.slides);
        EXPECT_EQ(paper().changePageAudio.isPlaying, c.slides);
        if (c.slides) {
            Frames(6);
            paper().ChangePage(c.dir);  // during the slide: ignored
        }
        Play("wait 0.8\n");
        EXPECT_EQ(paper().page, c.to);
        EXPECT_FALSE(paper().changing);
        EXPECT_EQ(Component<Text>(std::string(kSheet) + "/TiTitle").text, "第 " + std::to_string(c.to + 1) + " 题");
    }
}

TEST_F(PaperScene, FiguresShowUnderTheStemNoWiderThanTheSheetAllows) {
    LaunchWithStudent();
    // 800 x 500 as drawn: shown 783 wide.
    TimuList questions = Tagged(4, "文");
    questions.push_back(MakeQuestion("图", "art/figures/math_sine_graph.svg"));
    UseLibrary("物理", questions);
    EnterPaper();
    while (ShownQuestion().tiganParts.size() < 2) Next();
    ASSERT_TRUE(Shown(std::string(kSheet) + "/Figure"));
    const RectTransform& figure = Object(std::string(kSheet) + "/Figure").rectTransform();
    // At most 783 wide with its aspect kept; on this page shape it gives up height so the options fit.
    EXPECT_LE(figure.size().x, 783);
    EXPECT_GT(figure.size().x, 783 / 3.0f);
    EXPECT_NEAR(figure.size().y / figure.size().x, 500.0f / 800, 1e-4);
    // The options sit below it, all four inside the sheet's view.
    const Rect answers = Object(std::string(kSheet) + "/Options").rectTransform().worldRect();
    EXPECT_LT(answers.max().y, figure.worldRect().min().y + 1);
    const Rect view = Object(std::string(kSheet)).parent()->rectTransform().worldRect();
    EXPECT_GE(answers.min().y, view.min().y - 1);
}

TEST_F(PaperScene, ASubjectWithoutEnoughQuestionsGetsATipAndGoesBackWithNothingRecorded) {
    for (const int size : {0, 4}) {
        SCOPED_TRACE(size);
        testing::LogCapture log;
        LaunchWithStudent();
        if (size == 0) {
            std::erase_if(manager().banks.timuLib, [](const TimuLib& lib) { return lib.name == "物理"; });
            ASSERT_TRUE(manager().banks.Index());
        } else {
            UseLibrary("物理", Tagged(size, "少"));
        }
        EnterPaper();
        EXPECT_FALSE(Shown(kPaper));
        EXPECT_TRUE(Shown("Canvas/TipsLayer/TipsPanel"));
        EXPECT_NE(TipText().find("题库"), std::string::npos);
        EXPECT_EQ(log.Count(LogKind::Error, "物理"), 1);
        EXPECT_EQ(Level("物理").saveData.playCount, 0);
        EXPECT_FALSE(SaveManager::HasFile("Level"));
        EXPECT_EQ(Time::timeScale(), 1);
        engine.reset();
    }
}

}  // namespace
}  // namespace varunel::main_testing
