/*
 * Drives the hub screen in the running main scene and checks what a player would see, what is
 * saved and which calls reach the fake ads. ToHub saves a student and clicks through from the
 * title, then papers are passed directly through the level system and taps are played as scripts.
 * Videos stay pending in the fake until a test closes them, so the state before and after a video
 * can be checked separately. References into the scene last only as long as the engine, so they
 * must be fetched again after a relaunch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubSceneSupport.h"
#include "engine/io/Preferences.h"
#include "engine/script/ScreenQueries.h"
#include "engine/text/Utf8.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Slider.h"
#include "hub/LevelSelect.h"
#include "hub/LevelTeach.h"
#include "services/lang/MutilangManager.h"

namespace varunel::main_testing {
namespace {

using Strings = std::vector<std::string>;

class Hub : public HubScene {
protected:
    LevelSelect& hub() { return Component<LevelSelect>("Canvas/LevelSelect"); }
    // Reads the label even when the mark is hidden, so check that DoneMark is shown before
    // trusting the text.
    std::string Verdict(const std::string& level) { return Component<Text>(Entry(level) + "/DoneMark/Text").text; }
};

TEST_F(Hub, TheStudentsSubjectsShowInTheirFixedOrderWithAVerdictOnEachPassedOne) {
    ToHub({"物理", "化学", "生物"});
    // Best scores 2, 3 and 5; a failed play and an unplayed subject carry no mark.
    Pass("语文", 2);
    Pass("数学", 1);
    // The second pass lifts the best score from 1 to 3, and the verdict expected below is the one
    // for 3.
    Pass("数学", 3);
    Pass("物理", 5);
    // Five right answers in a failed play: a mark here would mean the hub looked at the score and
    // ignored the pass flag.
    manager().levelSystem->GetItemByName("化学")->LevelEnd(false, 5);
    Frames(1);

    // All nine subjects have an entry, including the three electives the student did not choose,
    // which exist but are hidden. An entry's id is its index in this order.
    const Strings order = {"语文", "数学", "外语", "物理", "化学", "生物", "政治", "历史", "地理"};
    ASSERT_EQ(hub().items.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        LevelSelectItem* item = hub().items[i].Get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->gameObject().name(), order[i]);
        EXPECT_EQ(item->id, static_cast<int>(i));
        EXPECT_EQ(Shown(Entry(order[i])), i < 6);  // the electives 物理, 化学, 生物 are entries 3 to 5
    }
    struct Case {
        std::string level;
        bool done;
        std::string verdict;
    };
    const std::vector<Case> cases = {
        {"语文", true, "好像发挥不太好"}, {"数学", true, "感觉普普通通"}, {"物理", true, "发挥的不错"},
        {"外语", false, ""},              {"化学", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Shown(Entry(c.level) + "/DoneMark"), c.done);
        // The blank verdicts in the table are never compared, because an entry without a mark has
        // no verdict to show.
        if (c.done) {
            EXPECT_EQ(Verdict(c.level), c.verdict);
        }
    }
    // The ID card reads the saved student.
    EXPECT_EQ(Component<Text>("Canvas/LevelSelect/IDCard/NameText").text, "林小雨");
    EXPECT_TRUE(Shown("Canvas/LevelSelect/IDCard/Slots/Slot2"));
}

TEST_F(Hub, TheSixthPassedSubjectTurnsTheBarIntoTheFinishGroupWithOneTip) {
    ToHub();
    for (const char* level : {"语文", "数学", "外语", "物理"}) Pass(level, 3);
    Pass("历史", 4);
    // No frame runs between the last pass and these checks, so the bar and line must be updated
    // within the LevelEnd call. Five of six subjects are passed, which gives the arguments 5 and
    // 1.
    EXPECT_FLOAT_EQ(Component<Slider>("Canvas/LevelSelect/Progress/Bar").value(), 5);
    EXPECT_EQ(Component<Text>("Canvas/LevelSelect/Progress/Line").text, MutilangManager::GetMuti("progressText", {"5", "1"}));
    // The line above would still hold if the table's wording changed; this one pins the wording
    // itself.
    EXPECT_EQ(Component<Text>("Canvas/LevelSelect/Progress/Line").text, "已完成5科，还剩1科");
    EXPECT_TRUE(Shown("Canvas/LevelSelect/Progress"));
    EXPECT_FALSE(Shown("Canvas/LevelSelect/Finish"));
    EXPECT_NE(TipText(), "恭喜你 考试完成");

    Pass("地理", 2);
    EXPECT_FLOAT_EQ(Component<Slider>("Canvas/LevelSelect/Progress/Bar").value(), 6);
    EXPECT_FALSE(Shown("Canvas/LevelSelect/Progress"));
    EXPECT_TRUE(Shown("Canvas/LevelSelect/Finish"));
    EXPECT_EQ(TipText(), "恭喜你 考试完成");

    // A seventh refresh (a subject outside the six still counts) keeps the finish group and says nothing.
    manager().ShowTips("-");
    // 政治 is newly passed and 语文 is passed again. If either announced completion once more, it
    // would overwrite the "-" tip.
    Pass("政治", 5);
    Pass("语文", 5);
    EXPECT_EQ(TipText(), "-");
    EXPECT_TRUE(Shown("Canvas/LevelSelect/Finish"));
}

TEST_F(Hub, ASecondTapWhileTheScreenSlidesAwayDoesNothing) {
    // Capturing starts before the launch, so the error count at the end covers loading the scene
    // too.
    testing::LogCapture log;
    ToHub();
    // Three frames after the first tap the hub is still sliding, so the second tap lands during
    // the move. The half second then lets the slide finish.
    Play("click " + Entry("数学") + "\nframes 3\nclick " + Entry("物理") + "\nwait 0.5\n");
    EXPECT_TRUE(hub().isHide);
    EXPECT_TRUE(Shown("Canvas/LevelTeach"));
    EXPECT_EQ(Component<Text>("Canvas/LevelTeach/LevelName").text, "数学");
    EXPECT_EQ(log.Count(LogKind::Log, "进入数学"), 1);
    EXPECT_EQ(log.Count(LogKind::Log, "进入物理"), 0);
    // OnScreen tests the position as well as the active state, which Shown alone would not.
    EXPECT_FALSE(OnScreen("Canvas/LevelSelect/Header"));  // slid away

    // Back from the introduction the hub slides in and takes taps again.
    Play("click Canvas/LevelTeach/Back\nwait 0.5\nexpect shown Canvas/LevelSelect/Header\nclick " + Entry("物理") + "\nwait 0.5\n");
    EXPECT_EQ(Component<Text>("Canvas/LevelTeach/LevelName").text, "物理");
    EXPECT_EQ(log.Count(LogKind::Error), 0);
}

TEST_F(Hub, TheRemoveBannerButtonFollowsChannelOnlineSwitchVideoAndRemoval) {
    ToHub();
    struct Case {
        std::string channel;
        std::string toggle;  // online parameter "bannerToggleForMMY"
        bool videoReady;
        bool removed;
        bool shown;
    };
    // The button needs a ready video and a banner not yet removed. The toggle value "0" hides it
    // on channel mmy but is ignored on test: the first and fourth rows differ in channel alone and
    // expect opposite results.
    const std::vector<Case> cases = {
        {"mmy", "0", true, false, false}, {"mmy", "1", true, false, true},  {"mmy", "", true, false, true},
        {"test", "0", true, false, true}, {"test", "0", false, false, false}, {"Tap", "", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel + " toggle \"" + c.toggle + "\"");
        manager().channel.channelId = c.channel;
        bridge->online["bannerToggleForMMY"] = c.toggle;
        ads->ready = c.videoReady;
        hub().disableBanner = c.removed;
        // Called directly because the periodic refresh would otherwise pick up the changed inputs
        // only seconds later.
        hub().RefreshAdState();
        EXPECT_EQ(Shown("Canvas/LevelSelect/RemoveBanner"), c.shown);
    }
}

TEST_F(Hub, TheButtonRefreshesEveryTenSecondsAndAVideoRemovesTheBannerForGood) {
    ToHub();
    EXPECT_EQ(ads->bannerShows, 1);
    EXPECT_FALSE(Shown("Canvas/LevelSelect/RemoveBanner"));
    ads->ready = true;
    // ToHub has already waited 0.3 s on the hub, so the checks fall at about 9.3 s and 10.5 s,
    // either side of the ten-second refresh.
    Play("wait 9\nexpect hidden Canvas/LevelSelect/RemoveBanner\nwait 1.2\nexpect shown Canvas/LevelSelect/RemoveBanner\n");

    Play("click Canvas/LevelSelect/RemoveBanner\nframes 1\n");
    ASSERT_EQ(ads->pending.size(), 1u);
    // Taken before the video closes, so the later comparison counts just the hide caused by the
    // removal.
    const int hides = ads->bannerHides;
    ads->Close(false);  // removed whatever the video's outcome
    EXPECT_EQ(bridge->events.back(), "广告/视频/去广告");
    EXPECT_EQ(Preferences::GetInt("disableBanner"), 1);
    EXPECT_EQ(ads->bannerHides, hides + 1);
    EXPECT_EQ(TipText(), "感谢您的支持");
    EXPECT_FALSE(Shown("Canvas/LevelSelect/RemoveBanner"));

    // The next time the screen becomes visible the banner stays away.
    Play("click " + Entry("语文") + "\nwait 0.5\n");
    // Deactivating the hub first makes ShowLevelSelect a real return to visibility. The count
    // staying at 1 shows that no second banner was requested.
    manager().levelSelect->gameObject().SetActive(false);
    manager().ShowLevelSelect();
    EXPECT_EQ(ads->bannerShows, 1);
}

TEST_F(Hub, TheResultsOfferFadesInOnceAndEveryAnswerOpensTheResults) {
    for (const bool videoReady : {true, false}) {
        SCOPED_TRACE(videoReady ? "video ready" : "no video");
        // Both rounds need a fresh install. An EndAd value of 1 left by the first round would make
        // the second skip the offer it is meant to test.
        Preferences::DeleteAll();
        std::filesystem::remove_all(dataDir / "File");
        GameManager::isShowLogo = false;
        ToHub();
        for (const char* level : {"语文", "数学", "外语", "物理", "历史", "地理"}) Pass(level, 4);
        ads->ready = videoReady;
        const int hides = ads->bannerHides;
        Play("click Canvas/LevelSelect/Finish/SeeResults\nframes 1\n");
        FadingGroup& offer = Component<FadingGroup>("Canvas/LevelSelect/EndAdPanel");
        EXPECT_TRUE(offer.gameObject().activeInHierarchy());
        // One frame after the tap the fade has barely begun. The checks after a further 0.15 s and
        // 0.2 s catch it partway and then complete.
        EXPECT_LT(offer.alpha, 0.2f);
        EXPECT_EQ(ads->bannerHides, hides + 1);
        EXPECT_FALSE(Shown("Canvas/EndPanel"));
        Play("wait 0.15\n");
        EXPECT_GT(offer.alpha, 0.2f);
        EXPECT_LT(offer.alpha, 1);
        Play("wait 0.2\n");
        EXPECT_FLOAT_EQ(offer.alpha, 1);

        Play("click Canvas/LevelSelect/EndAdPanel/Card/Accept\nframes 1\n");
        if (videoReady) {
            ASSERT_EQ(ads->pending.size(), 1u);
            EXPECT_FALSE(Shown("Canvas/EndPanel"));  // not before the video ends
            // Closed with false, yet the results must still open and EndAd must still be stored.
            ads->Close(false);
            EXPECT_EQ(Preferences::GetInt("EndAd"), 1);
        } else {
            EXPECT_TRUE(ads->pending.empty());
            EXPECT_EQ(TipText(), "广告没准备要呀\n饿一顿也没什么的...没关系的...");
            EXPECT_EQ(Preferences::GetInt("EndAd"), 0);
        }
        EXPECT_TRUE(Shown("Canvas/EndPanel"));
        EXPECT_TRUE(hub().isHide);
        EXPECT_FALSE(offer.gameObject().activeInHierarchy());

        // Back on the hub: once a video was played the results open at once; without one the offer comes back.
        Object("Canvas/EndPanel").SetActive(false);
        // The results panel was switched off first, so its state below reflects the new tap. The
        // half second lets the hub finish sliding in before that tap.
        hub().Show();
        Play("wait 0.5\nclick Canvas/LevelSelect/Finish/SeeResults\nframes 1\n");
        // EndAd decides this: 1 after a played video goes straight to the results, 0 brings the
        // offer back.
        EXPECT_EQ(offer.gameObject().activeInHierarchy(), !videoReady);
        EXPECT_EQ(Shown("Canvas/EndPanel"), videoReady);
        // The engine goes first so that nothing can queue another save, then pending writes are
        // drained before the next round deletes the folder.
        engine.reset();
        SaveManager::WaitForPendingWrites();
    }
}

TEST_F(Hub, TheCloseButtonRestartsTheGame) {
    ToHub();
    // The title must be up two frames after the tap, without the 2.8 s that ToHub waits before
    // clicking Continue.
    Play("click Canvas/LevelSelect/Close\nframes 2\n");
    EXPECT_TRUE(Shown("Canvas/TitlePanel"));
    EXPECT_FALSE(Shown("Canvas/LevelSelect"));
}

TEST_F(Hub, TheIntroductionTypesItsAnnouncementInRealTimeWhileTheGameClockIsFrozen) {
    ToHub();
    // Frozen only after ToHub, so the launch and title run on a normal clock and the introduction
    // alone is tested with game time stopped.
    Time::SetTimeScale(0);
    Play("click " + Entry("外语") + "\nwait 0.12\nwait 0.4\n");
    const Text& talk = Component<Text>("Canvas/LevelTeach/Bubble/Talk");
    const std::string full = "请将与考试无关物品带出考场\n\n考试马上开始\n\n祝各位金榜题名";
    // Counted in code points, since these characters take several bytes each in UTF-8. The line
    // breaks count too, giving 30.
    const std::size_t total = DecodeUtf8(full).size();
    Play("wait 1\n");
    const std::size_t halfway = DecodeUtf8(ShownText(talk)).size();
    // About 1.5 s after the tap, between 13 and 17 of the 30 code points must be visible. The
    // range leaves room for the slide and frame rounding.
    EXPECT_GT(halfway, total * 4 / 10);
    EXPECT_LT(halfway, total * 6 / 10);
    // A matching length could hide wrong characters, so the visible part must also be a prefix of
    // the announcement.
    EXPECT_TRUE(full.starts_with(ShownText(talk)));
    Play("wait 1.1\n");
    EXPECT_EQ(ShownText(talk), full);
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace varunel::main_testing
