/*
 * Drives the level_teach prefab with scripted clicks and checks whether Play enters a level at
 * once or offers a video first. Each test shows a subject, waits for the panel to slide in,
 * clicks, and reads the outcome from the lists kept by the fixture's host, ads and analytics
 * bridge. Show has to come before the clicks, because it gives the panel its subject.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubHostFixture.h"
#include "engine/core/Time.h"
#include "hub/LevelTeach.h"
#include "levels/LevelItem.h"

namespace varunel::hub_testing {
namespace {

class LevelTeachPanel : public HubPanelTest {
protected:
    void SetUp() override {
        HubPanelTest::SetUp();
        teach = Build("prefabs/level_teach.json").GetComponent<LevelTeach>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use teach
        // without checking it.
        ASSERT_NE(teach, nullptr);
    }
    // Dereferences the lookup unchecked: the name must be one that the host's level data defines.
    LevelItem& Level(const std::string& name) { return *host.levels.GetItemByName(name); }

    LevelTeach* teach = nullptr;
};

TEST_F(LevelTeachPanel, StartGoesStraightToThePaperUnlessTheSubjectWasPassedThenOnlyAWatchedVideoDoes) {
    struct Case {
        const char* name;
        bool passed;
        bool videoReady;
        bool watched;
        bool entered;
        std::vector<std::string> events;
        std::vector<std::string> tips;
    };
    const std::vector<Case> cases = {
        {"never passed", false, false, false, true, {}, {}},
        {"passed, no video", true, false, false, false, {}, {"广告还没有准备好,请检查您的网络"}},
        {"passed, video watched", true, true, true, true, {"广告/视频/重新玩/数学"}, {}},
        {"passed, video closed early", true, true, false, false, {"广告/视频/重新玩/数学"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Panel and host live through all the cases. Without clearing, the second case would still
        // find 数学 entered by the first.
        host.entered.clear();
        host.tips.clear();
        bridge->events.clear();
        Level("数学").saveData.isPass = c.passed;
        host.ads.ready = c.videoReady;
        teach->Show(Level("数学"));
        Play("wait 0.4\n");
        EXPECT_EQ(Shown("Canvas/LevelTeach/Done"), c.passed);

        Play("click Canvas/LevelTeach/Play\nframes 1\n");
        EXPECT_EQ(Shown("Canvas/LevelTeach/AdPanel"), c.passed);
        if (c.passed) {
            EXPECT_TRUE(host.entered.empty());  // the offer first
            Play("click Canvas/LevelTeach/AdPanel/Card/Accept\nframes 1\n");
            // With no video ready nothing is pending, and the Close below returns without calling
            // back.
            EXPECT_EQ(host.ads.pending.size(), c.videoReady ? 1u : 0u);
            host.ads.Close(c.watched);
        }
        EXPECT_EQ(host.entered, c.entered ? std::vector<std::string>{"数学"} : std::vector<std::string>{});
        // The event is expected for the video closed early too: it marks the play, not the reward.
        EXPECT_EQ(bridge->events, c.events);
        EXPECT_EQ(host.tips, c.tips);
    }
}

TEST_F(LevelTeachPanel, ShowingAnotherSubjectPutsAwayTheOfferAndBackReturnsToTheHub) {
    Level("物理").saveData.isPass = true;
    teach->Show(Level("物理"));
    Play("wait 0.4\nclick Canvas/LevelTeach/Play\nframes 1\nexpect shown Canvas/LevelTeach/AdPanel\n");
    // Shown while the offer for 物理 is still open. 化学 has not been passed, so the done mark must go
    // as well.
    teach->Show(Level("化学"));
    Play("wait 0.4\n");
    EXPECT_FALSE(Shown("Canvas/LevelTeach/AdPanel"));
    EXPECT_FALSE(Shown("Canvas/LevelTeach/Done"));
    EXPECT_EQ(Component("Canvas/LevelTeach/LevelName").text, "化学");
    EXPECT_EQ(teach->levelItem(), &Level("化学"));

    Play("click Canvas/LevelTeach/Back\nwait 0.4\n");
    EXPECT_EQ(host.hubShows, 1);
    EXPECT_TRUE(host.entered.empty());
    // Slid out with its second tween, and still active.
    EXPECT_TRUE(Shown("Canvas/LevelTeach"));
    EXPECT_FLOAT_EQ(teach->gameObject().rectTransform().anchoredPosition.x, 1200);
}

}  // namespace
}  // namespace varunel::hub_testing
