/*
 * Builds a list entry by hand on the fixture's canvas and checks that the LevelUIItem wrapped
 * round it shows the state of its subject. The item is given just the object, whose name 数学 ties
 * it to a level in the host. Changes to the level's record or to host.percent reach the texts
 * through RefreshLevelState, so each check follows a call to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "HubHostFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hub/LevelUIItem.h"
#include "levels/LevelItem.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel::hub_testing {
namespace {

class LevelUIItemTest : public HubPanelTest {
protected:
    // "数学" with "NotDone" and "Score" holding texts "Score" and "Percent", as a screen listing levels has it.
    GameObject& Entry(bool withPercent = true) {
        GameObject& entry = canvas->CreateChild("数学");
        entry.rectTransform().sizeDelta = {400, 200};
        entry.AddComponent<Image>();
        entry.AddComponent<Button>();
        entry.CreateChild("NotDone");
        GameObject& score = entry.CreateChild("Score");
        score.CreateChild("Score").AddComponent<Text>();
        if (withPercent) score.CreateChild("Percent").AddComponent<Text>();
        return entry;
    }
};

TEST_F(LevelUIItemTest, ShowsScoreAndPercentileOnlyOncePassedAndChoosesItsSubject) {
    GameObject& ui = Entry();
    LevelUIItem item(ui);
    item.RefreshLevelState();
    EXPECT_FALSE(item.isDone);
    EXPECT_TRUE(ui.Find("NotDone")->activeSelf());
    EXPECT_FALSE(ui.Find("Score")->activeSelf());

    struct Case {
        int best;
        float percent;
        std::string score, line;
    };
    // The percentile is a fraction of one and is cut, not rounded: 0.876 gives 87, and 0.999 gives
    // 99 where rounding would give 100.
    for (const Case& c : {Case{4, 0.876f, "分数:4", " 超越87%"}, Case{5, 0.999f, "分数:5", " 超越99%"}, Case{1, 0, "分数:1", " 超越0%"}}) {
        SCOPED_TRACE(c.line);
        LevelItem& level = *host.levels.GetItemByName("数学");
        // Score, passed, play count, written straight into the record without going through
        // LevelEnd.
        level.saveData = {c.best, true, 1};
        host.percent = c.percent;
        item.RefreshLevelState();
        EXPECT_TRUE(item.isDone);
        EXPECT_FALSE(ui.Find("NotDone")->activeSelf());
        EXPECT_TRUE(ui.Find("Score")->activeSelf());
        EXPECT_EQ(item.scoreText->text, c.score);
        EXPECT_EQ(item.percentText->text, c.line);
    }

    Play("click Canvas/数学\n");
    EXPECT_EQ(host.chosen, std::vector<std::string>{"数学"});
}

TEST_F(LevelUIItemTest, AMissingPartIsNamedOnceAndTheRestStillWorks) {
    // Must exist before the item, since the missing part is reported while the item is
    // constructed.
    testing::LogCapture log;
    GameObject& ui = Entry(false);
    LevelUIItem item(ui);
    EXPECT_EQ(log.Count(LogKind::Error), 1);
    EXPECT_TRUE(log.Has(LogKind::Error, {"Canvas/数学/Score", "\"Percent\""}));
    host.levels.GetItemByName("数学")->saveData = {3, true, 1};
    // Runs with no percent text to fill in; the score must still be set.
    item.RefreshLevelState();
    EXPECT_EQ(item.scoreText->text, "分数:3");
}

}  // namespace
}  // namespace varunel::hub_testing
