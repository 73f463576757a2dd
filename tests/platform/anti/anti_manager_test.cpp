/*
 * Checks the gate that decides whether a player may start, at three depths: the choice of gate by
 * channel and host setting, the Tap gate over a recording kit, and the local kit with its own
 * window. In the recorded tests the gate calls into the kit, and the test answers through the
 * handlers the gate registered, then looks at events, tips and logs. The window tests run scripts
 * against the engine and mostly collect result codes. Register has to come before any result,
 * since it hands over the handlers.
 */
#include "platform/anti/AntiManager.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRegistration.h"
#include "engine/ui/WidgetRegistration.h"
#include "platform/anti/AntiManagerForNoAnti.h"
#include "platform/anti/AntiMangerForTapTap.h"
#include "platform/anti/local/LocalAntiKit.h"
#include "platform/anti/local/LocalAntiRegistration.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/platform/FakePlatformHost.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

// The store kit as the gate drives it: every call recorded, results delivered by the test.
class RecordingKit final : public AntiAddictionKit {
public:
    void Register(const std::string& id, bool time, bool pay, bool sw, MessageHandler onMessage,
                  ExceptionHandler onException) override {
        // Only the options that are on add a word, so time alone gives "Register varunel-exam
        // time".
        calls->push_back("Register " + id + (time ? " time" : "") + (pay ? " pay" : "") + (sw ? " switch" : ""));
        message = std::move(onMessage);
        exception = std::move(onException);
    }
    void Startup(bool storeLogin, const std::string& user) override {
        calls->push_back(std::string("Startup ") + (storeLogin ? "store " : "") + user);
    }
    void EnterGame() override { calls->push_back("EnterGame"); }
    // Leaves no entry in calls. The fixed 16 is the value the gate's age is compared with later.
    int CurrentUserAgeLimit() override { return 16; }
    void Logout() override { calls->push_back("Logout"); }
    void LeaveGame() override { calls->push_back("LeaveGame"); }

    // Shared, because the gate owns the kit: a test that holds its own reference can read the list
    // whatever becomes of the kit.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    MessageHandler message;
    ExceptionHandler exception;
};

class AntiGate : public ::testing::Test {
protected:
    // The Tap gate over a recording kit, initialised as GetAntiManager and the game manager do (twice).
    void MakeTapGate() {
        // The raw pointer and the call list must be taken before the move, after which the gate is
        // the kit's only owner. The pointer is good only as long as that gate lives; a second call
        // replaces gate, kit and list together.
        auto made = std::make_unique<RecordingKit>();
        kit = made.get();
        calls = made->calls;
        gate = std::make_unique<AntiMangerForTapTap>(std::move(made));
        gate->Init();
        gate->Init();
        // Subscribed after both Init calls, so the counters see only what StartGame and the kit's
        // messages cause.
        successes = gate->successEvent += [this] { ++successCount; };
        failures = gate->failEvent += [this](const std::string& why) { failTexts.push_back(why); };
    }

    testing::LogCapture log;
    Engine engine;
    testing::FakePlatformHost host;
    std::unique_ptr<AntiMangerForTapTap> gate;
    RecordingKit* kit = nullptr;
    std::shared_ptr<std::vector<std::string>> calls;
    int successCount = 0;
    std::vector<std::string> failTexts;
    // Declared after the gate, so they are destroyed before it.
    Subscription successes, failures;
};

TEST_F(AntiGate, OnlyTapWithAntiAddictionEnabledGetsTheKitsGate) {
    struct Case {
        const char* channel;
        bool enableAnti;
        bool tapGate;
    };
    // Channel and setting must both agree: Tap with the setting off and HYKB with it on each get
    // the other gate.
    for (const Case c : {Case{"Tap", true, true}, Case{"Tap", false, false}, Case{"HYKB", true, false},
                         Case{"test", false, false}}) {
        host.enableAnti = c.enableAnti;
        const std::unique_ptr<AntiManager> chosen = AntiManager::GetAntiManager(c.channel);
        EXPECT_EQ(dynamic_cast<AntiMangerForTapTap*>(chosen.get()) != nullptr, c.tapGate) << c.channel << " " << c.enableAnti;
        // The chosen gate comes back already initialised but not started; starting is left to the
        // caller.
        EXPECT_TRUE(chosen->isInit);
        EXPECT_FALSE(chosen->isStart);
    }
}

TEST_F(AntiGate, ThePassThroughGateLetsThePlayerStraightIn) {
    AntiManagerForNoAnti open;
    open.StartGame();  // no listener: nothing happens but the log line
    int admitted = 0;
    const Subscription s = open.successEvent += [&] { ++admitted; };
    open.StartGame();
    EXPECT_EQ(admitted, 1);
    EXPECT_FALSE(open.isStart);
    // Two log lines for two StartGame calls, so the one without a listener was logged as well.
    EXPECT_EQ(log.Count(LogKind::Log, "无防沉迷渠道 AntiManagerForNoAnti"), 2);
    EXPECT_TRUE(host.tips.empty());
}

TEST_F(AntiGate, TheTapGateRegistersOnEveryInitAndStartsTheKitForThisDevice) {
    MakeTapGate();
    gate->StartGame();
    EXPECT_TRUE(gate->isStart);
    // One Register for each of the two Init calls, then a single Startup. It has no "store "
    // because the store login is off, and the user is the device id with the product name joined
    // on directly.
    EXPECT_EQ(*calls, (std::vector<std::string>{"Register varunel-exam time", "Register varunel-exam time",
                                                "Startup " + Platform::deviceId() + std::string(Platform::productName())}));
    gate->QuitGame();
    // Only the last two entries are compared, which also fixes their order: Logout, then
    // LeaveGame.
    EXPECT_EQ(std::vector<std::string>(calls->end() - 2, calls->end()), (std::vector<std::string>{"Logout", "LeaveGame"}));
}

TEST_F(AntiGate, EachResultCodeLeadsWhereTheStoreExpects) {
    struct Case {
        int code;
        int successes;
        std::vector<std::string> fails;
        std::vector<std::string> tips;
        int startups;
        const char* logged;
    };
    // Read a row as code, successes, fail texts, tips, Startup calls, log text. Code 500 admits
    // the player with one success and a tip, 9002 reports a failure and starts the kit a second
    // time, and 1050 is only logged.
    const std::vector<Case> cases = {
        {500, 1, {}, {"本设备已通过防沉迷认证"}, 1, "玩家登录后判断当前玩家可以进行游戏"},
        {1000, 0, {}, {}, 1, "防沉迷code1000"},
        {1030, 0, {}, {}, 1, "防沉迷code1030"},
        {1095, 0, {}, {}, 1, "防沉迷code1095"},
        {1001, 0, {"1001切换账号"}, {}, 1, "防沉迷code1001"},
        {9002, 0, {"9002关闭实名窗"}, {}, 2, "防沉迷code9002"},
        {1050, 0, {}, {}, 1, "当前玩家不可进行游戏 返回code为1050"},
    };
    for (const Case& c : cases) {
        // The host and the fixture's counters outlive a pass of the loop, so they are emptied by
        // hand. The call list needs no clearing, as each MakeTapGate brings a new one.
        host.tips.clear();
        successCount = 0;
        failTexts.clear();
        MakeTapGate();
        gate->StartGame();
        kit->message(AntiKitMessage{c.code, "{}"});
        EXPECT_EQ(successCount, c.successes) << c.code;
        EXPECT_EQ(failTexts, c.fails) << c.code;
        EXPECT_EQ(host.tips, c.tips) << c.code;
        // Counted by prefix, because a Startup entry goes on with the user text.
        EXPECT_EQ(std::count_if(calls->begin(), calls->end(), [](const std::string& s) { return s.starts_with("Startup"); }),
                  c.startups)
            << c.code;
        // Only 500 may enter the game; for the other codes in the table an EnterGame entry is an
        // error.
        EXPECT_EQ(std::count(calls->begin(), calls->end(), "EnterGame"), c.code == 500 ? 1 : 0) << c.code;
        EXPECT_TRUE(log.Has(LogKind::Log, {c.logged})) << c.code;
        EXPECT_EQ(gate->age, 16);
    }
}

TEST_F(AntiGate, ClosingTheWindowTwiceStartsTheKitThreeTimesAndAKitErrorIsShownVerbatim) {
    MakeTapGate();
    gate->StartGame();
    kit->message(AntiKitMessage{9002, ""});
    kit->message(AntiKitMessage{9002, ""});
    // One start from StartGame and one after each of the two closes.
    EXPECT_EQ(std::count_if(calls->begin(), calls->end(), [](const std::string& s) { return s.starts_with("Startup"); }), 3);
    EXPECT_EQ(failTexts, (std::vector<std::string>{"9002关闭实名窗", "9002关闭实名窗"}));

    kit->exception("网络异常（-1001），请稍后再试");
    // Exactly one tip, so neither of the closes before it showed any.
    EXPECT_EQ(host.tips, std::vector<std::string>{"网络异常（-1001），请稍后再试"});
    EXPECT_TRUE(log.Has(LogKind::Error, {"防沉迷错误"}));
    EXPECT_TRUE(log.Has(LogKind::Error, {"网络异常（-1001），请稍后再试"}));
}

// The local kit's own window, driven as a player would.
class LocalKit : public AntiGate {
protected:
    void SetUp() override {
        // The kit the gate makes reads its settings from the data directory: a fresh one, so none are found.
        Paths::SetPersistentDataPath(dataDir);
        Paths::SetAssetsPath(VARUNEL_ASSETS_DIR);
        RegisterGraphicComponents();
        RegisterTextComponents();
        RegisterWidgetComponents();
        RegisterLocalAntiComponents();
        // The result is not used; the call is there so that the engine has its canvas before a kit
        // opens a window.
        engine.GetSystem<Canvas>();
    }
    // The handlers append to the fixture's codes and errors, so two kits made in one test share
    // those lists. Registering here means a test can go straight to Startup.
    std::unique_ptr<LocalAntiKit> Kit(LocalAntiSettings settings = {}) {
        auto made = std::make_unique<LocalAntiKit>(settings);
        made->Register("varunel-exam", true, false, false, [this](const AntiKitMessage& m) { codes.push_back(m.code); },
                       [this](const std::string& e) { errors.push_back(e); });
        return made;
    }
    // The assertion leaves only this helper: after a failed script the test is marked failed but
    // carries on with its next line.
    void Play(const std::string& script) {
        const ScriptResult r = ScriptRunner::Run(engine, script);
        ASSERT_TRUE(r) << r.error;
    }
    // Runs before the fixture's members are destroyed, so the data path is cleared while the
    // scratch folder still exists.
    void TearDown() override {
        Paths::SetPersistentDataPath({});
    }
    std::vector<int> codes;
    std::vector<std::string> errors;
    varunel::testing::ScratchDir scratch{"anti"};
    const std::filesystem::path dataDir = scratch.Path();
};

TEST_F(LocalKit, TheWindowTakesAPlausibleNameAndNumberAndGivesTheConfiguredCode) {
    LocalAntiSettings settings;
    settings.code = 1030;
    auto local = Kit(settings);
    local->Startup(false, "device");
    ASSERT_NE(local->window(), nullptr);
    // The first submit has no name and is refused for that. The second has a name and 18 digits,
    // but the birth date in 110105200813011234 reads 2008-13-01, and month 13 is refused with the
    // hint about the number.
    Play(R"(frames 1
click SdkLayer/AntiVerify/Card/Submit
expect text SdkLayer/AntiVerify/Card/Hint 请填写真实姓名
click SdkLayer/AntiVerify/Card/NameField
type 林小雨
click SdkLayer/AntiVerify/Card/IdField
type 110105200813011234
click SdkLayer/AntiVerify/Card/Submit
expect text SdkLayer/AntiVerify/Card/Hint 请填写18位身份证号
)");
    EXPECT_TRUE(codes.empty());
    // Set directly on the field, replacing the refused number: this one carries the date
    // 2008-01-01 and ends in X, which is allowed.
    local->window()->idField->SetText("11010520080101002X");
    Play("click SdkLayer/AntiVerify/Card/Submit\nframes 1\n");
    EXPECT_EQ(codes, std::vector<int>{1030});
    EXPECT_EQ(local->window(), nullptr);
    EXPECT_EQ(engine.world().Find("SdkLayer/AntiVerify"), nullptr);
    // A lower bound, because the group depends on the day: someone born on 2008-01-01 moves from
    // 16 to 18 on 2026-01-01.
    EXPECT_GE(local->CurrentUserAgeLimit(), 16);
}

TEST_F(LocalKit, ClosingTheWindowGives9002AndAConfiguredErrorReplacesTheWindow) {
    auto local = Kit();
    local->Startup(false, "device");
    Play("frames 1\nclick SdkLayer/AntiVerify/Card/Close\nframes 1\n");
    EXPECT_EQ(codes, std::vector<int>{9002});
    EXPECT_EQ(engine.world().Find("SdkLayer/AntiVerify"), nullptr);

    LocalAntiSettings failing;
    failing.error = "实名服务维护中";
    auto broken = Kit(failing);
    broken->Startup(false, "device");
    // The error arrives during Startup itself, with no frame run in between.
    EXPECT_EQ(errors, std::vector<std::string>{"实名服务维护中"});
    EXPECT_EQ(broken->window(), nullptr);
}

TEST_F(LocalKit, TheTapGateOverTheLocalKitReopensTheWindowAfterAClose) {
    host.enableAnti = true;
    std::unique_ptr<AntiManager> tap = AntiManager::GetAntiManager("Tap");
    tap->Init();
    tap->StartGame();
    // The close sends 9002 through the gate, which starts the kit again; two frames later a window
    // must be there once more.
    Play("frames 1\nexpect shown SdkLayer/AntiVerify\nclick SdkLayer/AntiVerify/Card/Close\nframes 2\nexpect shown SdkLayer/AntiVerify\n");
    tap.reset();  // the gate goes with its scene: so does its window
    Play("frames 1\n");
    EXPECT_EQ(engine.world().Find("SdkLayer/AntiVerify"), nullptr);
}

// Needs no engine or fixture, since the day is passed in as a year-month-day number and the result
// does not hang on the clock.
TEST(LocalKitAge, TheAgeGroupFollowsTheBirthDateOfTheNumber) {
    struct Case {
        const char* id;
        int today, limit;
    };
    // On 2026-01-01 a birth on 2008-01-01 is exactly 18 and gives 18, one day later is still 17
    // and gives 16, 2018-01-01 is exactly 8 and gives 8, and 2020-01-01 is 6 and gives 0. A number
    // of 16 characters and one with month 13 also give 0.
    for (const Case c : {Case{"11010520080101002X", 20260101, 18}, Case{"11010520080102002X", 20260101, 16},
                         Case{"110105201801010021", 20260101, 8}, Case{"110105202001010021", 20260101, 0},
                         Case{"1101052008010100", 20260101, 0}, Case{"11010520081301002X", 20260101, 0}}) {
        EXPECT_EQ(LocalAntiKit::AgeLimitFor(c.id, c.today), c.limit) << c.id;
    }
}

}  // namespace
}  // namespace varunel
