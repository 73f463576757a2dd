/*
 * Takes levels from Init to their end and checks the LevelObject together with the display it
 * drives. Time passes through the fixture's frame stepping, while score, time and lives are
 * changed by direct calls. The ends covered are time running out, lives running out, the close
 * button and a direct OnDone. An ended level leaves game time frozen, so a test that starts
 * several levels destroys the old one, restores the time scale and steps a frame before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "levels/LevelItem.h"

namespace varunel::minigame_testing {
namespace {

TEST_F(MiniGameTest, InitPlacesTheLevelAndReadsItsLine) {
    LevelObject& level = StartLevel(30, 3);
    // MakeLevel creates the object at the top of the world, so the parent seen here comes from
    // Init. Anchors from 0 to 1 with no extra size make the level fill that parent.
    EXPECT_EQ(level.gameObject().parent(), host.uiSpace);
    const RectTransform& rect = level.rectTransform();
    EXPECT_EQ(rect.anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(rect.anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(rect.sizeDelta, (Vector2{0, 0}));
    EXPECT_EQ(rect.anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(level.messageText, "接住正确答案");
    EXPECT_TRUE(level.start);
    EXPECT_EQ(level.time, 30);
    EXPECT_EQ(display.life->text, "3");
    EXPECT_EQ(display.score->text, "0");
    EXPECT_FALSE(display.endPanel->gameObject().activeSelf());
}

// A limit of 0 means none. The text's parent is checked because the whole group, with its
// TweenPlayer, is switched off; the score has no limit and stays.
TEST_F(MiniGameTest, DisplaysWithoutALimitAreHidden) {
    StartLevel(0, 0);
    EXPECT_FALSE(display.time->gameObject().parent()->activeSelf());
    EXPECT_FALSE(display.life->gameObject().parent()->activeSelf());
    EXPECT_TRUE(display.score->gameObject().parent()->activeSelf());
}

// Ten seconds of game time, shown as time + 0.5 truncated: 10 for the first half second, then 9, ... 0.
TEST_F(MiniGameTest, TheTimeCountsDownInGameTimeAndEndsTheLevel) {
    LevelObject& level = StartLevel(10, 3);
    // The marks lie 0.05 s either side of a change: at 0.45 s, 9.55 + 0.5 gives 10, and at 0.55 s,
    // 9.95 + 0.5... is cut from 9.95 to 9.
    struct Mark {
        double at;
        const char* shown;
    } marks[] = {{0.45, "10"}, {0.55, "9"}, {5.0, "5"}, {9.45, "1"}, {9.55, "0"}, {9.95, "0"}};
    double now = 0;
    for (const Mark& m : marks) {
        // The marks are absolute times, while Seconds takes the distance from the previous one.
        Seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(display.time->text, m.shown) << "at " << m.at << " s";
        EXPECT_FALSE(level.done);
    }
    Time::SetTimeScale(0.5f);
    Seconds(0.05);  // half of it in game time: still running
    EXPECT_FALSE(level.done);
    Time::SetTimeScale(1);
    // At half speed the last 0.05 s used up 0.025 s of game time, so about 0.025 s is left; six
    // full frames go past it.
    Seconds(0.1);
    EXPECT_TRUE(level.done);
    EXPECT_EQ(Time::timeScale(), 0) << "game time freezes at the end";
}

// The display shows the time as it is before a negative result is clamped to 0 (half-up, truncated
// toward zero: −1 + 0.5 shows 0, −3 + 0.5 shows −2); the level then ends on the next frame.
TEST_F(MiniGameTest, TakingTimeShowsTheShortfallThenEndsOnTheNextFrame) {
    const std::vector<std::pair<int, std::string>> cases = {{-3, "0"}, {-5, "-2"}};
    for (const auto& [taken, shown] : cases) {
        SCOPED_TRACE(taken);
        LevelObject& level = StartLevel(10, 3);
        // Leaves 2 of the 10 seconds, so taking 3 gives −1 and taking 5 gives −3.
        Seconds(8);
        level.AddTime(taken);
        EXPECT_EQ(display.time->text, shown);
        EXPECT_EQ(display.timeJump->text, std::to_string(taken));
        EXPECT_EQ(level.time, 0);
        EXPECT_FALSE(level.done);
        Frames(1);
        EXPECT_TRUE(level.done);
        // The ended level froze game time. The scale goes back to 1 and the engine gets a frame
        // for the removal before the next level starts.
        Destroy(&level.gameObject());
        Time::SetTimeScale(1);
        Frames(1);
    }
    LevelObject& level = StartLevel(10, 3);
    level.AddTime(5);
    // Gains carry a plus sign, which std::to_string alone would not give.
    EXPECT_EQ(display.timeJump->text, "+5");
    EXPECT_EQ(display.timeTP->FindTrack(TweenProperty::Color)->toColor.a, 0.5f) << "the flash keeps its alpha";
}

TEST_F(MiniGameTest, ScoreChangesAreLabelledAndFlashed) {
    LevelObject& level = StartLevel(30, 3);
    level.AddScore(2);
    EXPECT_EQ(display.score->text, "2");
    EXPECT_EQ(display.scoreJump->text, "+2");
    // Only the balance of green and red is compared, so the exact tints may change as long as
    // gains look greener and losses redder.
    const Color gain = display.scoreJump->color;
    EXPECT_GT(gain.g, gain.r);
    EXPECT_TRUE(display.scoreTP->IsPlaying());
    level.AddScore(-1);
    EXPECT_EQ(display.score->text, "1");
    EXPECT_EQ(display.scoreJump->text, "-1");
    EXPECT_GT(display.scoreJump->color.r, display.scoreJump->color.g);
}

TEST_F(MiniGameTest, HitsTakeLivesWithinTheirRange) {
    struct Case {
        const char* what;
        int lifeMax;
        // Applied in order, each result held between 0 and lifeMax: with {1, -4}, 3 − 1 = 2, then
        // 2 + 4 = 6 is cut to 3.
        std::vector<int> hits;
        float lifeLeft;
        bool done;
        const char* shown;
    } cases[] = {
        {"more damage than lives", 3, {5}, 0, true, "0"},
        {"negative damage at full lives", 3, {-2}, 3, false, "3"},
        {"a heal after a hit stops at the limit", 3, {1, -4}, 3, false, "3"},
        {"one hit of three", 3, {1}, 2, false, "2"},
        {"no lives: the first hit ends it", 0, {1}, 0, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelObject& level = StartLevel(30, c.lifeMax);
        for (int damage : c.hits) level.Hit(damage);
        EXPECT_EQ(level.life, c.lifeLeft);
        EXPECT_EQ(level.done, c.done);
        EXPECT_EQ(display.life->text, c.shown);
        Destroy(&level.gameObject());
        Time::SetTimeScale(1);
        Frames(1);
    }
}

// The bounds belong to the lower tip: 86 is above 85 and gets the top one, while exactly 85, 60 or
// 30 falls to the next.
TEST_F(MiniGameTest, TheTipFollowsThePercentile) {
    const std::vector<std::pair<int, std::string>> cases = {
        {100, "天纵之才"}, {86, "天纵之才"}, {85, "你很有天赋"}, {61, "你很有天赋"}, {60, "普通也是一种幸福"},
        {31, "普通也是一种幸福"}, {30, "每个人都有不擅长的事情"}, {0, "每个人都有不擅长的事情"}};
    for (const auto& [p, tip] : cases) EXPECT_EQ(CommonGameUI::TipFor(p), tip) << p;
}

// The end panel records the result, then raises the tower to the percentile in real time while game
// time stands still, then shows the tip, the line and the OK button.
TEST_F(MiniGameTest, TheEndPanelRecordsTheScoreAndRaisesTheTower) {
    struct Case {
        float percent;
        int score;
        // The column's y is −115 + 197 × the whole percentage: 0.97 gives −115 + 191.09 = 76.09.
        // The fraction is truncated first, so 0.419 counts as 41%, not 42%.
        float height;
        const char* tip;
        const char* shown;
    } cases[] = {
        {0.97f, 4, 76.09f, "天纵之才", "97%"},
        {0.0f, 0, -115, "每个人都有不擅长的事情", "0%"},
        {0.419f, 2, -115 + 197 * 0.41f, "普通也是一种幸福", "41%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        host.percent = c.percent;
        host.tips.clear();
        host.asked.clear();
        const LevelItem& item = *host.levels.GetItemByName("接答案");
        // The level list is shared by the cases and its count keeps growing, so the check is
        // relative to the value before.
        const int playsBefore = item.saveData.playCount;
        LevelObject& level = StartLevel(30, 3);
        if (c.score > 0) level.AddScore(c.score);
        level.OnDone();
        level.OnDone();  // a second end (the close button, a late hit) records nothing more

        EXPECT_EQ(item.saveData.playCount, playsBefore + 1);
        EXPECT_TRUE(item.saveData.isPass);
        EXPECT_EQ(host.asked, std::vector<std::string>{"接答案:" + std::to_string(c.score)});
        EXPECT_EQ(display.endScore->text, "得分：" + std::to_string(c.score));
        // std::stoi stops at the percent sign, so "97%" yields 97; std::stof below relies on the
        // same.
        EXPECT_EQ(display.downPercent->text, "超过了" + std::to_string(std::stoi(c.shown)) + "%的考生");
        // The starting state of the panel: line transparent, button flat, tower at double scale
        // and column at its lowest point.
        EXPECT_EQ(display.downPercent->color, Color::Clear());
        EXPECT_EQ(display.ok->rectTransform().sizeDelta.y, 0);
        EXPECT_EQ(display.tower->rectTransform().localScale.x, 2);
        EXPECT_EQ(display.towerTrans->rectTransform().anchoredPosition.y, -115);
        EXPECT_TRUE(display.endPanel->gameObject().activeSelf());
        EXPECT_EQ(Time::timeScale(), 0);

        // The 1 is towerAnimTime as MakeLevel sets it; the rest leaves room around the rise. Game
        // time is frozen, so only real time moves this.
        Seconds(0.4 + 1 + 0.1);
        EXPECT_NEAR(display.towerTrans->rectTransform().anchoredPosition.y, c.height, 1e-3);
        EXPECT_EQ(display.towerPercent->text, c.shown);
        EXPECT_EQ(host.tips, std::vector<std::string>{c.tip});
        const Color top = Color::Lerp(display.ui->towerColor[0], display.ui->towerColor[1], std::stof(c.shown) / 100);
        EXPECT_NEAR(display.towerImage->color.g, top.g, 1e-3);
        Seconds(0.35);
        EXPECT_EQ(display.downPercent->color, (Color{0, 0, 0, 1}));
        EXPECT_EQ(display.ok->rectTransform().sizeDelta.y, 100);

        Destroy(&level.gameObject());
        Time::SetTimeScale(1);
        Frames(1);
    }
}

TEST_F(MiniGameTest, OkTakesTheLevelAndItsWorldAwayAndExits) {
    // MakeLevel is used instead of StartLevel because sceneObject has to be set before Init.
    LevelObject& level = MakeLevel(30, 3);
    GameObject& world = host.sceneSpace->CreateChild("Falling");
    level.sceneObject = &world;
    host.SetCurrentLevel(&level);
    level.Init(*host.levels.GetItemByName("接答案"));
    // Handles can still be asked after the objects are gone, when plain references would dangle.
    Handle<GameObject> levelObject = &level.gameObject();
    Handle<GameObject> worldObject = &world;
    level.OnDone();
    // Lets the end panel finish, so the button has its height back before it is pressed.
    Seconds(2);
    display.ok->GetComponent<Button>()->Press();
    EXPECT_EQ(host.exits, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    Frames(2);
    EXPECT_TRUE(levelObject.Empty());
    EXPECT_TRUE(worldObject.Empty());
    EXPECT_EQ(host.GetCurrentLevel(), nullptr);
}

TEST_F(MiniGameTest, TheCloseButtonEndsTheLevelAtOnce) {
    LevelObject& level = StartLevel(30, 3);
    Seconds(1);
    display.ui->OnClickClose();
    EXPECT_TRUE(level.done);
    EXPECT_EQ(host.levels.GetItemByName("接答案")->saveData.playCount, 1);
}

}  // namespace
}  // namespace varunel::minigame_testing
