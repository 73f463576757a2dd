/*
 * Checks the ad facade against a recording network: what it asks of the network, in which order,
 * what it answers to the game's callback and which analytics events it sends. A test calls the
 * manager, fires network events by hand and then steps the engine, because a video's answer is
 * posted and delivered only in a later frame. The ad ids and VideoSuccess are static members of
 * ADManager and so outlive a single test; the fixture sets the ids before Init and empties them
 * afterwards.
 */
#include "platform/ad/ADManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RecordingAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/thread/ThreadManager.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/platform/RecordingAnalyticsBridge.h"

namespace varunel {
namespace {

using testing::RecordingAdNetwork;

// The facade over a recording network, with the dispatcher of a running frame loop and recorded analytics.
class AdFacade : public ::testing::Test {
protected:
    // The ids come first because Init passes them on to the network. The ThreadManager object is
    // what runs posted callbacks during Frame. Clearing the calls after Init lets each test see
    // only the lines it causes itself.
    void SetUp() override {
        ADManager::appId = "app0000000001a";
        ADManager::appKey = "0123456789abcdef0123456789abcdef";
        ADManager::bannerId = "banner00000001";
        ADManager::videoId = "video000000001";
        ADManager::showImangeId = "inter000000001";
        engine.world().CreateObject("Loom").AddComponent<ThreadManager>();
        manager.Init();
        network->ClearCalls();
    }
    void TearDown() override {
        ThreadManager::Dispose();
        ADManager::appId = ADManager::appKey = ADManager::bannerId = ADManager::videoId = ADManager::showImangeId = "";
    }
    void Frame() { engine.Step(1.0 / 60); }
    // Plays a video; its callback's answer lands in the returned slot.
    std::shared_ptr<std::vector<bool>> Play() {
        // The callback shares ownership of the slot, so an answer that comes late still has
        // somewhere to go. A vector tells apart no answer (empty), one answer and a repeated one.
        auto answers = std::make_shared<std::vector<bool>>();
        manager.PlayVideoAd([answers](bool success) { answers->push_back(success); });
        return answers;
    }

    testing::LogCapture log;
    testing::AnalyticsRecording analytics;
    Engine engine;
    std::shared_ptr<RecordingAdNetwork> network = std::make_shared<RecordingAdNetwork>();
    // Declared last because it is built from network. Members are destroyed in reverse order, so
    // the manager goes while the engine and the analytics recording still exist.
    ADManager manager{network};
};

TEST_F(AdFacade, InitSetsTheNetworkUpAndPreparesEveryFormatInOrder) {
    // A second manager on the same network, since the lines from the fixture's own Init have
    // already been cleared.
    ADManager fresh{network};
    fresh.Init();
    // Compares the complete list, so an extra, missing or reordered call fails. The three
    // permissions requested are ones for which the recorder's HasPermission answers false.
    EXPECT_EQ(network->Calls(), (std::vector<std::string>{
                                    "SetChannel ",
                                    "RequestUserLocation",
                                    "SetLogDebug true",
                                    "Init app0000000001a 0123456789abcdef0123456789abcdef",
                                    "RequestPermission android.permission.READ_EXTERNAL_STORAGE",
                                    "RequestPermission android.permission.WRITE_EXTERNAL_STORAGE",
                                    "RequestPermission android.permission.READ_PHONE_STATE",
                                    "SetBannerEvents",
                                    "LoadBanner banner00000001 400x90px width 400 orientation 7",
                                    "SetVideoEvents",
                                    "AddAutoLoadPlacements video000000001",
                                    "LoadInterstitial inter000000001 UseRewardedVideoAsInterstitial=0",
                                }));
}

TEST_F(AdFacade, TheConsentDialogOpensOnlyForAnUndecidedPlayerInTheEuropeanUnion) {
    struct Case {
        int location, consent;
        bool dialog;
    };
    // The first case meets both conditions; each of the other two breaks just one, so neither
    // condition alone may open the dialog.
    for (const Case c : {Case{AdNetwork::kLocationEuropeanUnion, AdNetwork::kConsentUndetermined, true},
                         Case{AdNetwork::kLocationEuropeanUnion, 0, false},
                         Case{0, AdNetwork::kConsentUndetermined, false}}) {
        network->ClearCalls();
        network->consentLevel = c.consent;
        // Calls the listener that the manager handed over in RequestUserLocation during the
        // fixture's Init, as the network would once it knows the location.
        network->locationListener->didGetUserLocation(c.location);
        EXPECT_EQ(network->Calls("ShowConsentDialog").size(), c.dialog ? 1u : 0u) << c.location << " " << c.consent;
        EXPECT_TRUE(log.Has(LogKind::Log, {" didGetUserLocation(): " + std::to_string(c.location)}));
    }
}

TEST_F(AdFacade, TwoPlaysInARowAnswerTrueAfterARewardAndFalseWithout) {
    ASSERT_TRUE(manager.CanPlayVideo());
    auto first = Play();
    network->Reward();
    network->Close();
    EXPECT_TRUE(first->empty());  // the answer waits for the main thread's next frame
    Frame();
    EXPECT_EQ(*first, std::vector<bool>{true});

    auto second = Play();
    // The first play ended with a reward, so a success flag left over from it would turn this
    // answer into true.
    network->Close();  // closed before any reward
    Frame();
    EXPECT_EQ(*second, std::vector<bool>{false});
    // Still a single entry: the second close must not answer the first play's callback again.
    EXPECT_EQ(*first, std::vector<bool>{true});

    EXPECT_EQ(network->Calls("ShowAutoVideo"),
              std::vector<std::string>(2, "ShowAutoVideo video000000001 Scenario=Ad"));
    EXPECT_EQ(analytics.bridge->Calls("onEvent"), std::vector<std::string>(2, "onEvent 广告/视频 @last"));
    // Every close registers the placement again; the handlers were attached once, at Init.
    EXPECT_EQ(network->Calls("AddAutoLoadPlacements").size(), 2u);
    // Empty because the fixture cleared the line from Init, and neither play attached handlers
    // again.
    EXPECT_TRUE(network->Calls("SetVideoEvents").empty());
    EXPECT_EQ(log.Count(LogKind::Log, "播放结束回调"), 2);
    EXPECT_TRUE(log.Has(LogKind::Log, {"Developer onReward------->{\"reward\":1}"}));
}

TEST_F(AdFacade, AFailedPlayThatNeverClosesCallsNothingAndTheNextPlayAnswersForItself) {
    auto failed = Play();
    network->Reward();  // a reward before the failure does not survive it
    network->PlayFailure();
    // Several frames, so an answer that had been posted would have had time to arrive.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(failed->empty());
    // The reward above had come in already, so the failure must take the static flag back to
    // false.
    EXPECT_FALSE(ADManager::VideoSuccess);
    EXPECT_TRUE(log.Has(LogKind::Log, {"no fill"}));

    auto next = Play();
    network->Reward();
    network->Close();
    Frame();
    // The earlier callback was replaced by the new play, so this close answers only the second
    // one.
    EXPECT_TRUE(failed->empty());
    EXPECT_EQ(*next, std::vector<bool>{true});
}

TEST_F(AdFacade, ACloseAfterTheManagerIsGoneReachesNoCallback) {
    auto gone = std::make_unique<ADManager>(network);
    // Init attaches this manager's handlers in place of those of the fixture's manager, so the
    // Close below goes to the one about to be destroyed.
    gone->Init();
    bool called = false;
    gone->PlayVideoAd([&](bool) { called = true; });
    network->Close();
    gone.reset();  // a scene reload takes the manager before the posted close runs
    Frame();
    EXPECT_FALSE(called);
    // Destroying the manager detaches its handlers from the network, exactly once.
    EXPECT_EQ(network->Calls("SetVideoEvents (none)").size(), 1u);
}

TEST_F(AdFacade, BannerSequencesPlaceOnceThenReshowWithOneAnalyticsEvent) {
    struct Case {
        std::vector<std::string> steps;
        std::vector<std::string> calls;
        int events;
    };
    // A hide before the first show is passed on but does not count as placing the banner, so the
    // show after it is still ShowBanner and not ReshowBanner.
    const std::vector<Case> cases = {
        {{"show", "show"}, {"ShowBanner banner00000001 bottom", "ReshowBanner banner00000001"}, 1},
        {{"show", "hide", "show"},
         {"ShowBanner banner00000001 bottom", "HideBanner banner00000001", "ReshowBanner banner00000001"},
         1},
        {{"hide", "show", "show"},
         {"HideBanner banner00000001", "ShowBanner banner00000001 bottom", "ReshowBanner banner00000001"},
         1},
        {{"hide"}, {"HideBanner banner00000001"}, 0},
    };
    for (const Case& c : cases) {
        // Replaces the fixture's recording for this case. Its destructor uninstalls the bridge and
        // clears isInit, so the fixture's recording receives nothing after the first case and the
        // checks read this one.
        testing::AnalyticsRecording recording;
        // A new manager per case starts with no banner placed; the network is shared, so its lines
        // are cleared separately.
        ADManager fresh{network};
        network->ClearCalls();
        for (const std::string& step : c.steps) step == "show" ? fresh.ShowBanner() : fresh.HideBanner();
        std::vector<std::string> bannerCalls;
        for (const std::string& call : network->Calls())
            if (call.find("Banner") != std::string::npos) bannerCalls.push_back(call);
        EXPECT_EQ(bannerCalls, c.calls) << ::testing::PrintToString(c.steps);
        // However many shows follow, only the first one sends an event: two shows give one line, a
        // lone hide gives an empty vector.
        EXPECT_EQ(recording.bridge->Calls("onEvent"), std::vector<std::string>(c.events, "onEvent 广告/banner @last"));
        EXPECT_EQ(fresh.isShowBanner, c.events > 0);
    }
}

TEST_F(AdFacade, AnInterstitialWithNothingLoadedShowsNothingAsksAgainAndStillCounts) {
    // In both passes a new load is requested and one event is sent; only the show depends on
    // readiness. Two passes therefore give the two events checked after the loop.
    for (const bool ready : {false, true}) {
        network->ClearCalls();
        network->interstitialReady = ready;
        manager.ShowInterstitialAd();
        EXPECT_EQ(network->Calls("ShowInterstitial").size(), ready ? 1u : 0u);
        EXPECT_EQ(network->Calls("LoadInterstitial"),
                  std::vector<std::string>{"LoadInterstitial inter000000001 UseRewardedVideoAsInterstitial=0"});
    }
    EXPECT_EQ(analytics.bridge->Calls("onEvent"), std::vector<std::string>(2, "onEvent 广告/插屏 @last"));
}

TEST_F(AdFacade, WithoutANetworkNothingIsReadyAndTheCallsStillCount) {
    // Built without a network, so every call has to cope with there being none. The analytics
    // events are still sent, as they do not depend on an ad having appeared.
    ADManager none;
    none.Init();
    EXPECT_FALSE(none.CanPlayVideo());
    none.ShowBanner();
    none.ShowInterstitialAd();
    EXPECT_EQ(analytics.bridge->Calls("onEvent"),
              (std::vector<std::string>{"onEvent 广告/banner @last", "onEvent 广告/插屏 @last"}));
}

}  // namespace
}  // namespace varunel
