/*
 * Tests the analytics chain from the facade through AppLogger to a recording bridge, and the crash
 * capture that reports over the same bridge. One group covers connecting, event names and the
 * session's start, end and exit as the application pauses, resumes and quits. The other feeds
 * errors to CrashHandler, directly, through the engine's log and from several threads, and
 * inspects its records. All these classes keep static state, so the fixtures reset it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/analytics/AppLogger.h"
#include "platform/analytics/AppLoggerBehaviour.h"
#include "platform/analytics/CrashHandler.h"
#include "platform/analytics/StatisticalSdkManager.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/platform/RecordingAnalyticsBridge.h"

namespace varunel {
namespace {

using Korvane::AppLogger;
using Korvane::AppLoggerBehaviour;
using Korvane::CrashHandler;
using Korvane::crash_struct;

class Analytics : public ::testing::Test {
protected:
    // AppLogger accepts init only once, and isInit and _pauseStatus are static too. Without these
    // resets the outcome would depend on which tests ran earlier.
    void SetUp() override {
        AppLogger::SetBridge(bridge);
        AppLogger::ResetForTest();
        CrashHandler::ResetForTest();
        StatisticalSdkManager::isInit = false;
        AppLoggerBehaviour::_pauseStatus = false;
    }
    void TearDown() override {
        CrashHandler::ResetForTest();
        StatisticalSdkManager::isInit = false;
        AppLogger::ResetForTest();
        AppLogger::SetBridge(nullptr);
    }

    testing::LogCapture log;
    std::shared_ptr<testing::RecordingAnalyticsBridge> bridge = std::make_shared<testing::RecordingAnalyticsBridge>();
};

TEST_F(Analytics, InitConnectsOnceAndEventsBeforeItAreDropped) {
    StatisticalSdkManager::OnEvent({"广告", "视频"});
    StatisticalSdkManager::EndLevel("数学");
    EXPECT_EQ(StatisticalSdkManager::GetOnLineConfig("known"), "value");  // read whether or not Init ran
    // The two calls before Init left no line at all; only the configuration read reached the
    // bridge.
    EXPECT_EQ(bridge->Calls(), std::vector<std::string>{"getOnlineConfig known"});

    Engine engine;
    StatisticalSdkManager::Init();
    EXPECT_EQ(bridge->Calls(), (std::vector<std::string>{"getOnlineConfig known", "init  ", "onStart",
                                                         "enableOnlineConfig", "enableCrashReport"}));
    GameObject* session = engine.world().Find(AppLogger::kBehaviourObject);
    ASSERT_NE(session, nullptr);
    EXPECT_NE(session->GetComponent<AppLoggerBehaviour>(), nullptr);
    // The session object is checked for persistence only after it has been through a frame.
    engine.Step(1.0 / 60);
    EXPECT_TRUE(session->persistent());

    StatisticalSdkManager::Init();  // a scene reload starts the game manager again
    EXPECT_EQ(bridge->Calls("init").size(), 1u);
    EXPECT_EQ(log.Count(LogKind::Warning, "AppLogger.init不可以被多次调用，请检查代码"), 1);
    // The second Init added no second session object to the world.
    EXPECT_EQ(engine.world().rootCount(), 1u);
}

TEST_F(Analytics, FacadeCallsReachTheBridgeAsTheServiceNamesThem) {
    // Set directly instead of calling Init, so the list below holds facade calls only, with no
    // connection lines in front.
    StatisticalSdkManager::isInit = true;
    StatisticalSdkManager::OnEvent({"广告", "视频"});
    StatisticalSdkManager::OnEvent({"广告", "视频", "重新玩", "物理"});
    StatisticalSdkManager::OnEvent({"游戏完成度"});
    StatisticalSdkManager::OnUse("签", 2);
    StatisticalSdkManager::EndLevel("物理");
    StatisticalSdkManager::StartLevel("物理");
    StatisticalSdkManager::SetScore("物理", 5);
    // Seven calls give five lines: StartLevel and SetScore send nothing. The parts of an event are
    // joined with slashes, and "@last" is passed as the stage.
    EXPECT_EQ(bridge->Calls(), (std::vector<std::string>{"onEvent 广告/视频 @last", "onEvent 广告/视频/重新玩/物理 @last",
                                                         "onEvent 游戏完成度 @last", "onUse 签 2 @last", "onSubEnd 物理"}));
}

TEST_F(Analytics, PausingAndResumingEndsAndStartsTheSessionInOrder) {
    Engine engine;
    AppLogger::init("", "test");
    AppLifecycle& lifecycle = AppLifecycle::Of(engine);
    // Two rounds show that the cycle repeats. With the start from init and one exit at the end,
    // that makes 1 + 2 * 2 + 1 = 6 session lines.
    for (int i = 0; i < 2; ++i) {
        lifecycle.SetPaused(true);
        lifecycle.SetPaused(true);  // no change, no report
        lifecycle.SetPaused(false);
    }
    lifecycle.NotifyQuit();
    // A second quit must not report a second exit.
    lifecycle.NotifyQuit();
    std::vector<std::string> session;
    for (const std::string& c : bridge->Calls())
        if (c.starts_with("on")) session.push_back(c);
    EXPECT_EQ(session, (std::vector<std::string>{"onStart", "onEnd", "onStart", "onEnd", "onStart", "onExit"}));
}

TEST_F(Analytics, ASessionObjectMadeWhilePausedDoesNotStartASession) {
    // Has to be set before init creates the session object, as it decides whether that object
    // starts a session.
    AppLoggerBehaviour::_pauseStatus = true;
    Engine engine;
    AppLogger::init("", "test");
    EXPECT_TRUE(bridge->Calls("onStart").empty());
    // The lifecycle itself was not paused yet, so this is a real change and reports onEnd even
    // though no onStart came before it.
    AppLifecycle::Of(engine).SetPaused(true);
    AppLifecycle::Of(engine).SetPaused(false);
    EXPECT_EQ(bridge->Calls("on"), (std::vector<std::string>{"onEnd", "onStart"}));
}

// Adds an initialised crash capture to the fixture above; the inherited TearDown resets it again.
class Crashes : public Analytics {
protected:
    void SetUp() override {
        Analytics::SetUp();
        CrashHandler::Init();
    }
    std::vector<crash_struct> Records() {
        // Copied under the handler's own lock, so a test can inspect the records without holding
        // it.
        std::lock_guard guard(CrashHandler::listLock);
        return CrashHandler::crash;
    }
};

TEST_F(Crashes, TheSameExceptionThreeTimesIsOneRecordWithCountTwoAndOneReport) {
    for (int i = 0; i < 3; ++i) CrashHandler::OnLogHandler("NullReference", "at Panel.Show", LogKind::Exception);
    ASSERT_EQ(Records().size(), 1u);
    crash_struct expected{"Exception", "NullReference", "at Panel.Show"};
    // The count holds the repeats after the first occurrence, so three occurrences give 2.
    expected.count = 2;
    EXPECT_EQ(Records()[0], expected);
    // Only the first occurrence is reported. The message is the reason, the stack and the "Binary
    // Image:" line, separated by line breaks.
    EXPECT_EQ(bridge->Calls("onError"),
              std::vector<std::string>{"onError Exception NullReference\nat Panel.Show\nBinary Image:\n"});
}

TEST_F(Crashes, KindsDecideTheTypeAndOnlyTheFirstKindOfARecordCounts) {
    struct Case {
        LogKind kind;
        const char* type;  // "" for a kind that is ignored
    };
    for (const Case c : {Case{LogKind::Exception, "Exception"}, Case{LogKind::Assertion, "Assert"}, Case{LogKind::Error, ""},
                         Case{LogKind::Warning, ""}, Case{LogKind::Log, ""}}) {
        // Empties the records for each kind, so the expected number is one or none every time.
        CrashHandler::ResetForTest();
        CrashHandler::OnLogHandler("reason", "stack", c.kind);
        const std::vector<crash_struct> records = Records();
        if (std::string(c.type).empty()) {
            EXPECT_TRUE(records.empty()) << ToString(c.kind);
            continue;
        }
        ASSERT_EQ(records.size(), 1u) << ToString(c.kind);
        EXPECT_EQ(records[0].type, c.type);
    }
    CrashHandler::ResetForTest();
    CrashHandler::OnLogHandler("same", "stack", LogKind::Assertion);
    // The same reason and stack with another kind joins the existing record: the type stays
    // "Assert" and the count goes from 0 to 1.
    CrashHandler::OnUncaughtHandler(nullptr, LogMessage{"same", "stack", LogKind::Exception});
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].type, "Assert");
    EXPECT_EQ(Records()[0].count, 1);
}

TEST_F(Crashes, PopHandsOutRecordsInCaptureOrderThenEmptyOnes) {
    EXPECT_EQ(CrashHandler::popCrash(), crash_struct{});
    // Popping with nothing to hand out leaves the index alone, so a record added later is not
    // skipped.
    EXPECT_EQ(CrashHandler::popIndex, 0);
    CrashHandler::AddCrash("Exception", "first", "s1");
    CrashHandler::AddCrash("UnHandled", "second", "s2");
    EXPECT_EQ(CrashHandler::popCrash().reason, "first");
    EXPECT_EQ(CrashHandler::popCrash().reason, "second");
    EXPECT_EQ(CrashHandler::popCrash(), crash_struct{});
    // Three pops but an index of 2, because the last one found no record.
    EXPECT_EQ(CrashHandler::popIndex, 2);
    EXPECT_EQ(Records().size(), 2u);  // records are never removed
}

TEST_F(Crashes, TheEnginesLogAndUnhandledEventFeedTheCapture) {
    Log::Error("a plain error");  // not captured
    for (int i = 0; i < 2; ++i) {
        // Registering again (a scene reload) replaces the listeners instead of doubling them.
        if (i == 1) CrashHandler::RegisterHandler();
        Log::Assertion("broken invariant");
    }
    // An exception escaping a guarded callback is logged and announced as unhandled: one occurrence, one capture.
    for (int i = 0; i < 3; ++i) Guarded("Panel.Update", [] { throw std::runtime_error("boom"); });
    const std::vector<crash_struct> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].type, "Assert");
    // Two assertions, one before and one after registering again, give a count of 1. With doubled
    // listeners the second would be captured twice and the count would be 2.
    EXPECT_EQ(records[0].count, 1);
    EXPECT_EQ(records[1].type, "Exception");
    // Three exceptions give 2. Had the log entry and the unhandled event each counted, six
    // captures would have given 5.
    EXPECT_EQ(records[1].count, 2);
    EXPECT_EQ(records[1].reason, "Panel.Update: boom");
    EXPECT_FALSE(records[1].stack.empty());
    EXPECT_EQ(bridge->Calls("onError").size(), 2u);
}

TEST_F(Crashes, ErrorsFromManyThreadsAreKeptWhole) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // Four threads add 50 errors each, 200 in all, while i % 10 leaves only ten different
            // reasons. Every reason occurs 4 * 5 = 20 times, so the threads compete for the same
            // records.
            for (int i = 0; i < 50; ++i) CrashHandler::AddCrash("UnHandled", "error " + std::to_string(i % 10), "thread");
            (void)t;
        });
    for (std::thread& t : threads) t.join();
    const std::vector<crash_struct> records = Records();
    ASSERT_EQ(records.size(), 10u);
    int total = 0;
    // Adds 1 per record because the count leaves out the first occurrence. Any update lost between
    // threads would bring the total below 200.
    for (const crash_struct& r : records) total += r.count + 1;
    EXPECT_EQ(total, 200);
    // One report per distinct reason, even when several threads meet a new reason at the same
    // moment.
    EXPECT_EQ(bridge->Calls("onError").size(), 10u);
}

}  // namespace
}  // namespace varunel
