/*
 * Runs the local ad network inside a real engine and checks both what it puts on the screen layer
 * and which events it delivers. Countdown and overlay advance with engine frames, while events
 * arrive on the network's own thread, so the tests step frames for game time and poll with a limit
 * for deliveries. EventLog collects the events under a lock and notes whether one came on the main
 * thread. The later tests put the ad facade on top, where callbacks have to come back to the main
 * thread.
 */
#include "platform/ad/local/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRegistration.h"
#include "engine/ui/WidgetRegistration.h"
#include "platform/ad/ADManager.h"
#include "platform/ad/local/LocalAdRegistration.h"
#include "services/thread/ThreadManager.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/platform/ad/RecordingAdNetwork.h"

namespace varunel {
namespace {

// What a network's events looked like on arrival: which one, and whether it came on the main thread.
class EventLog {
public:
    // The handlers keep a pointer to this log, so the log must outlive the network they are given
    // to. The tests ensure it by creating the network after the log.
    AdNetwork::VideoEvents VideoHandlers() {
        AdNetwork::VideoEvents e;
        e.onReward = [this](const std::string& info) { Add("reward " + info); };
        e.onPlayFailure = [this](const std::string& error) { Add("failure " + error); };
        e.onClose = [this](const std::string& info) { Add("close " + info); };
        return e;
    }
    AdNetwork::BannerEvents BannerHandlers() {
        AdNetwork::BannerEvents e;
        e.onImpression = [this](const std::string& id) { Add("impression " + id); };
        // The third argument is left out of the recorded line; id and code are enough to compare.
        e.onLoadFail = [this](const std::string& id, const std::string& code, const std::string&) {
            Add("load fail " + id + " " + code);
        };
        return e;
    }
    std::vector<std::string> Events() const {
        std::lock_guard guard(lock_);
        return events_;
    }
    std::size_t Count() const { return Events().size(); }
    bool AnyOnMainThread() const {
        std::lock_guard guard(lock_);
        return onMain_;
    }

private:
    void Add(const std::string& what) {
        std::lock_guard guard(lock_);
        events_.push_back(what);
        // Stays true once set, so one event on the wrong thread is enough to fail the check.
        if (std::this_thread::get_id() == mainThread_) onMain_ = true;
    }
    mutable std::mutex lock_;
    std::vector<std::string> events_;
    bool onMain_ = false;
    // Taken at construction, so the log has to be created on the thread that runs the test.
    const std::thread::id mainThread_ = std::this_thread::get_id();
};

// Fixture with an engine, the UI components and an event log. Networks are locals of each test and
// so are destroyed before the engine and the log that they use.
class LocalAds : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetAssetsPath(VARUNEL_ASSETS_DIR);
        RegisterGraphicComponents();
        RegisterTextComponents();
        RegisterWidgetComponents();
        RegisterLocalAdComponents();
        engine.GetSystem<Canvas>();
    }
    // Runs after tests that never created a ThreadManager as well.
    void TearDown() override { ThreadManager::Dispose(); }

    // Attaches the handlers before adding the placement "video", so nothing that follows from
    // loading can be missed by the log.
    std::unique_ptr<LocalAdNetwork> Network(LocalAdSettings settings = {}) {
        auto network = std::make_unique<LocalAdNetwork>(settings);
        network->SetVideoEvents(events.VideoHandlers());
        network->SetBannerEvents(events.BannerHandlers());
        network->AddAutoLoadPlacements({"video"});
        return network;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
    // Frames until `done` holds; delivery runs on its own thread, so this waits in real time, boundedly.
    template <class F>
    bool FramesUntil(F done) {
        // At most 3000 rounds, each one frame and at least a millisecond of sleep: 50 seconds of
        // game time and three or more real seconds. If the condition never holds the result is
        // false instead of a hang. Game time runs on while waiting, so a countdown can finish in
        // here.
        for (int i = 0; i < 3000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void Click(const std::string& path) {
        // Clicks through the script runner and then steps one frame. A failed ASSERT in a helper
        // leaves only the helper, so the test itself goes on after it.
        const ScriptResult r = ScriptRunner::Run(engine, "click " + path + "\nframes 1\n");
        ASSERT_TRUE(r) << r.error;
    }
    std::string Shown(const std::string& path) {
        GameObject* o = engine.world().Find(path);
        Text* t = o != nullptr ? o->GetComponent<Text>() : nullptr;
        // A missing object and one without Text give the same marker, so the comparison fails with
        // a readable value and no null pointer is followed.
        return t != nullptr ? t->text : "(none)";
    }

    testing::LogCapture log;
    Engine engine;
    EventLog events;
};

TEST_F(LocalAds, AVideoWatchedToTheEndRewardsThenClosesFromAnotherThread) {
    auto network = Network();
    ASSERT_TRUE(network->IsAutoVideoReady("video"));
    network->ShowAutoVideo("video", {{"Scenario", "Ad"}});
    ASSERT_NE(network->overlay(), nullptr);
    EXPECT_FALSE(network->IsAutoVideoReady("video"));  // one at a time
    Frames(1);
    EXPECT_EQ(Shown("SdkLayer/AdVideo/Countdown/Seconds"), "5 秒");
    // With the frame before, 241 frames are about 4.02 seconds. Of the five seconds 0.98 are left,
    // and the label shows that rounded up as 1.
    Frames(4 * 60);
    EXPECT_EQ(Shown("SdkLayer/AdVideo/Countdown/Seconds"), "1 秒");
    EXPECT_EQ(events.Count(), 0u);
    // Less than a second of countdown remains, and the polling itself steps the frames that finish
    // it. The reward comes before the close button is touched.
    ASSERT_TRUE(FramesUntil([&] { return events.Count() == 1; }));  // the end of the countdown earns it
    EXPECT_EQ(Shown("SdkLayer/AdVideo/Countdown/Seconds"), "奖励已到手");
    Click("SdkLayer/AdVideo/Close");
    ASSERT_TRUE(FramesUntil([&] { return events.Count() == 2; }));
    // Position matters: the reward has to be entry 0 and the close entry 1, and the close text
    // itself says that a reward was earned.
    const std::vector<std::string> got = events.Events();
    EXPECT_TRUE(got[0].starts_with("reward ")) << got[0];
    EXPECT_TRUE(got[1].starts_with("close ") && got[1].find("\"rewarded\":true") != std::string::npos) << got[1];
    EXPECT_FALSE(events.AnyOnMainThread());
    EXPECT_EQ(network->overlay(), nullptr);
    EXPECT_TRUE(network->IsAutoVideoReady("video"));  // loaded again by itself
}

TEST_F(LocalAds, ClosingBeforeTheEndOnlyCloses) {
    auto network = Network();
    network->ShowAutoVideo("video", {});
    // Two of the five seconds, so the reward has not been earned at the click.
    Frames(2 * 60);
    Click("SdkLayer/AdVideo/Close");
    ASSERT_TRUE(FramesUntil([&] { return events.Count() == 1; }));
    // Goes well past the point where the countdown would have ended, to catch a reward that still
    // arrives after the close.
    Frames(5 * 60);
    EXPECT_EQ(events.Count(), 1u);
    EXPECT_NE(events.Events()[0].find("\"rewarded\":false"), std::string::npos) << events.Events()[0];
    EXPECT_EQ(engine.world().Find("SdkLayer/AdVideo"), nullptr);
}

TEST_F(LocalAds, SettingsDecideReadinessAndFailures) {
    struct Case {
        const char* name;
        LocalAdSettings settings;
        bool ready;
        const char* event;  // what a show delivers, "" for an overlay
    };
    // Two different failures: without fill the placement is not ready at all, while a failing play
    // reports ready and fails only when shown.
    LocalAdSettings noFill, failingPlay;
    noFill.videoFill = false;
    failingPlay.videoPlay = false;
    for (const Case& c : {Case{"default", {}, true, ""}, Case{"no fill", noFill, false, "failure "},
                          Case{"failing play", failingPlay, true, "failure "}}) {
        // A log per case keeps the counts separate. It is declared before the network, so it is
        // destroyed after it.
        EventLog fresh;
        auto network = std::make_unique<LocalAdNetwork>(c.settings);
        network->SetVideoEvents(fresh.VideoHandlers());
        network->AddAutoLoadPlacements({"video"});
        EXPECT_EQ(network->IsAutoVideoReady("video"), c.ready) << c.name;
        EXPECT_FALSE(network->IsAutoVideoReady("other")) << c.name;
        // Also called when the placement is not ready; showing then delivers a failure event and
        // opens no overlay.
        network->ShowAutoVideo("video", {});
        if (std::string(c.event).empty()) {
            EXPECT_NE(network->overlay(), nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(network->overlay(), nullptr) << c.name;
        ASSERT_TRUE(FramesUntil([&] { return fresh.Count() == 1; })) << c.name;
        EXPECT_TRUE(fresh.Events()[0].starts_with(c.event)) << c.name;
        // Six seconds is longer than the whole countdown, so a close tied to its end would have
        // turned up by now.
        Frames(6 * 60);
        EXPECT_EQ(fresh.Count(), 1u) << c.name << ": a failed play never closes";
    }
}

TEST_F(LocalAds, TheBannerReallyAppearsAtTheBottomAndGoes) {
    auto network = Network();
    network->LoadBanner("banner", {});
    network->HideBanner("banner");  // nothing placed yet: nothing to hide
    EXPECT_FALSE(network->bannerShown());
    network->ShowBanner("banner", BannerPosition::Bottom);
    Frames(1);
    ASSERT_TRUE(network->bannerShown());
    const GameObject* strip = engine.world().Find("SdkLayer/AdBanner");
    ASSERT_NE(strip, nullptr);
    // Both vertical anchors at 0 pin the strip to the bottom edge of its parent.
    EXPECT_EQ(strip->rectTransform().anchorMin.y, 0);
    EXPECT_EQ(strip->rectTransform().anchorMax.y, 0);
    network->HideBanner("banner");
    EXPECT_FALSE(network->bannerShown());
    network->ReshowBanner("banner");
    EXPECT_TRUE(network->bannerShown());
    // One impression for the show and one for the reshow; the hides add no event.
    ASSERT_TRUE(FramesUntil([&] { return events.Count() == 2; }));
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"impression banner", "impression banner"}));

    // The layer stays above whatever is added to the world later, such as a reloaded scene.
    engine.world().CreateObject("LaterScene");
    network->ShowBanner("banner", BannerPosition::Bottom);
    // LaterScene was created after the layer, yet the layer has to be the last root once the
    // banner is shown.
    EXPECT_EQ(engine.world().GetRoot(engine.world().rootCount() - 1)->name(), "SdkLayer");
}

TEST_F(LocalAds, ABannerWithoutFillReportsTheFailureAndNeverShows) {
    LocalAdSettings settings;
    settings.bannerFill = false;
    auto network = Network(settings);
    network->LoadBanner("banner", {});
    network->ShowBanner("banner", BannerPosition::Bottom);
    ASSERT_TRUE(FramesUntil([&] { return events.Count() == 1; }));
    // The first event is the load failure, so the show did not report an impression ahead of it.
    EXPECT_EQ(events.Events()[0], "load fail banner 204");
    EXPECT_FALSE(network->bannerShown());
}

TEST_F(LocalAds, AnInterstitialIsTheOverlayWithoutVideoEvents) {
    auto network = Network();
    EXPECT_FALSE(network->IsInterstitialReady("inter"));
    // Unlike the video placement, which the fixture registers for automatic loading, an
    // interstitial is ready only after an explicit load.
    network->LoadInterstitial("inter", {});
    ASSERT_TRUE(network->IsInterstitialReady("inter"));
    network->ShowInterstitial("inter");
    Frames(1);
    EXPECT_EQ(Shown("SdkLayer/AdVideo/Card/Kind"), "广告");
    EXPECT_FALSE(network->IsInterstitialReady("inter"));
    // Six seconds outlast the countdown. The label then says that the ad can be closed, where a
    // video would announce the reward.
    Frames(6 * 60);
    EXPECT_EQ(Shown("SdkLayer/AdVideo/Countdown/Seconds"), "可以关闭了");
    Click("SdkLayer/AdVideo/Close");
    Frames(30);
    // Network() attached both video and banner handlers, so zero means that an interstitial calls
    // neither set.
    EXPECT_EQ(events.Count(), 0u);
}

TEST_F(LocalAds, TheFacadeHandsTheLocalNetworksCloseToTheMainThread) {
    // The dispatcher has to exist in the world, because the facade's answer is run from its frame
    // update.
    engine.world().CreateObject("Loom").AddComponent<ThreadManager>();
    // Created without Network(), since the facade attaches its own handlers in Init.
    auto network = std::make_shared<LocalAdNetwork>();
    ADManager manager{network};
    manager.Init();
    const std::thread::id mainThread = std::this_thread::get_id();
    // Needs no lock as long as the callback runs on the main thread, which is what the test checks
    // through onMain.
    std::vector<bool> answers;
    bool onMain = true;
    auto play = [&] {
        // On the second play this also shows that the placement has loaded again after the first
        // close.
        ASSERT_TRUE(manager.CanPlayVideo());
        manager.PlayVideoAd([&](bool success) {
            answers.push_back(success);
            onMain = onMain && std::this_thread::get_id() == mainThread;
        });
    };
    play();
    // 310 frames are about 5.17 seconds, just past the countdown, so this play is rewarded. The
    // second play gets only 60 frames, one second, and answers false.
    Frames(5 * 60 + 10);
    Click("SdkLayer/AdVideo/Close");
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 1; }));
    play();
    Frames(60);
    Click("SdkLayer/AdVideo/Close");
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(onMain);
}

TEST_F(LocalAds, EventsFromAnyThreadReachTheCallbackOnTheMainThread) {
    engine.world().CreateObject("Loom").AddComponent<ThreadManager>();
    auto network = std::make_shared<testing::RecordingAdNetwork>();
    ADManager manager{network};
    manager.Init();
    std::vector<bool> answers;
    // The unrewarded play in the middle shows that a reward does not carry over from one play to
    // the next.
    for (const bool rewarded : {true, false, true}) {
        manager.PlayVideoAd([&](bool success) { answers.push_back(success); });
        std::thread sdk([&] {
            if (rewarded) network->Reward();
            network->Close();
        });
        // Joined before the frame, so both events have been posted by then and a single frame is
        // enough to get the answer.
        sdk.join();
        Frames(1);
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
}

TEST_F(LocalAds, ANetworkDestroyedWhileDeliveringStopsForGood) {
    auto network = Network();
    network->LoadBanner("banner", {});
    // Twenty shows in a row queue events faster than they need to be handled, so some may still be
    // waiting when the network is destroyed.
    for (int i = 0; i < 20; ++i) network->ShowBanner("banner", BannerPosition::Bottom);
    network.reset();  // stops delivery, joins its thread and takes the banner away
    // Read only after the reset. How many events got through depends on timing, so the count is
    // compared with itself later and not with a fixed number.
    const std::size_t delivered = events.Count();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Frames(2);
    EXPECT_EQ(events.Count(), delivered);
    EXPECT_EQ(engine.world().Find("SdkLayer/AdBanner"), nullptr);
}

}  // namespace
}  // namespace varunel
