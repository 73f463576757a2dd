/*
 * Drives the main scene with scripted clicks from the logo through title, story choice, dialogue
 * and character creation to the level hub, and checks the saved profile along the way. A script
 * moves the game on, then the expectations read the live components or load the save. Rounds that
 * need a fresh install delete the save folder before launching, and drop the engine and wait for
 * pending writes when they end. Other tests relaunch over an existing save or restart the game in
 * place, to see what survives and what is forgotten.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MainSceneSupport.h"
#include "engine/anim/Animator.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/ChannelConfig.h"
#include "game/SelectState.h"
#include "game/TextDialogue.h"
#include "game/TitlePanel.h"
#include "levels/LevelSystem.h"
#include "profile/ActorMessage.h"
#include "services/lang/MutilangManager.h"

namespace varunel::main_testing {
namespace {

using Strings = std::vector<std::string>;

// The helpers build on each other and on a launched game: they neither launch nor clean up, so the
// test has to do both.
class MainFlow : public MainScene {
protected:
    // Fetched anew on each call, because a relaunch or restart builds the scene again and a kept
    // reference would point into the old one.
    TextDialogue& dialogue() { return Component<TextDialogue>("Canvas/TextDialogue"); }
    TitlePanel& title() { return Component<TitlePanel>("Canvas/TitlePanel"); }
    // Taps the dialogue box until it has closed.
    void TapThroughDialogue() {
        // A line can take two taps, one to speed up the printing and one to move on. The limit of
        // 40 keeps a box that never closes from hanging the test; the assertion below then fails.
        for (int i = 0; i < 40 && Shown("Canvas/TextDialogue"); ++i) Play("click Canvas/TextDialogue\nwait 0.6\n");
        Frames(30);
        ASSERT_FALSE(dialogue().isShowing);
    }
    // From a fresh launch: the story choice `answer`, the dialogue skipped, a name confirmed.
    void ToElectives(int answer, const std::string& name = "林小雨") {
        // Expects the game to be freshly launched, and `answer` to be 1 to 4, since it becomes
        // part of the button's name. A failed assertion in here leaves only this helper, and the
        // calling test runs on.
        Play(kToStoryChoice);
        Play("click Canvas/SelectState/Choice" + std::to_string(answer) + "\nwait 0.5\nclick Canvas/TextDialogue/Box/Skip\nwait 0.5\n");
        ASSERT_TRUE(Shown("Canvas/CreatActor/SetName"));
        Component<InputField>("Canvas/CreatActor/SetName/NameField").SetText(name);
        Play("click Canvas/CreatActor/SetName/Confirm\nframes 2\n");
        ASSERT_TRUE(Shown("Canvas/CreatActor/SetWenli"));
    }
    void Tick(const std::string& subject) { Play("click Canvas/CreatActor/SetWenli/" + subject + "\nframes 1\n"); }
    ActorMessage SavedProfile() {
        auto profile = SaveManager::LoadObject<ActorMessage>("actorMessage", "data");
        // A fatal assertion needs a function that returns void, so a missing profile is reported
        // by throwing, which GoogleTest counts as a failure.
        if (!profile) throw std::runtime_error("no saved profile");
        return *profile;
    }
};

TEST_F(MainFlow, AFreshInstallGoesFromTheLogoThroughTheStoryToAFinishedStudent) {
    // Made before the launch, so messages logged while the game starts are counted at the end too.
    testing::LogCapture log;
    Launch();
    // Brackets the handover: the title is still hidden after 2.5 seconds and shown 0.2 seconds
    // later. Tests that only need the title therefore wait 2.8 seconds.
    Play("frames 1\nexpect shown Canvas/LogoUI\nexpect hidden Canvas/TitlePanel\nwait 2.5\nexpect hidden Canvas/TitlePanel\n"
         "wait 0.2\nexpect shown Canvas/TitlePanel\n");
    EXPECT_TRUE(GameManager::isShowLogo);
    // Nothing has been saved yet, so there is no student to continue with.
    EXPECT_FALSE(Component<Button>("Canvas/TitlePanel/Continue").interactable);
    EXPECT_EQ(Component<Text>("Canvas/TitlePanel/Version").text, manager().channel.channelName + "0.1.0");
    EXPECT_FALSE(Shown("Canvas/TitlePanel/AgeNotice"));  // not listed for the test channel

    // New game on a fresh install: no confirmation, no click sound.
    Play("click Canvas/TitlePanel/NewGame\nframes 1\n");
    EXPECT_FALSE(Shown("Canvas/TitlePanel/Confirm"));
    EXPECT_FALSE(title().clickAudio.IsPlaying());
    EXPECT_FALSE(Shown("Canvas/TitlePanel"));
    ASSERT_TRUE(Shown("Canvas/SelectState"));

    // Answer 2 queues exactly the lines B1..B4, and the profile now exists with that answer.
    int finished = 0;
    Play("click Canvas/SelectState/Choice2\nframes 1\n");
    // The callback refers to `finished`, which is declared first and so outlives the subscription.
    // Subscribing after the click is early enough, as the dialogue has only begun to print.
    const Subscription listening72 = dialogue().OnFinish += [&] { ++finished; };
    EXPECT_EQ(dialogue().messages, (Strings{MutilangManager::GetMuti("B1"), MutilangManager::GetMuti("B2"),
                                            MutilangManager::GetMuti("B3"), MutilangManager::GetMuti("B4")}));
    EXPECT_NE(dialogue().messages[0], "B1");  // real story text, not the bare key
    EXPECT_EQ(SavedProfile().useType, 2);
    EXPECT_FALSE(Shown("Canvas/SelectState"));

    // A tap while printing speeds the line up instead of finishing it.
    Play("wait 0.5\nclick Canvas/TextDialogue\n");
    EXPECT_TRUE(dialogue().isPrinting);
    EXPECT_FLOAT_EQ(dialogue().wordTime, dialogue().skipTime);
    TapThroughDialogue();
    EXPECT_EQ(finished, 1);

    // Character creation: an empty name is refused, two blanks are a name.
    ASSERT_TRUE(Shown("Canvas/CreatActor/SetName"));
    Play("click Canvas/CreatActor/SetName/Confirm\nframes 1\nexpect shown Canvas/TipsLayer/TipsPanel\n");
    EXPECT_EQ(TipText(), "你还没有输入名字");
    EXPECT_TRUE(Shown("Canvas/CreatActor/SetName"));
    Component<InputField>("Canvas/CreatActor/SetName/NameField").SetText("  ");
    Play("click Canvas/CreatActor/SetName/Confirm\nframes 1\n");
    EXPECT_TRUE(Shown("Canvas/CreatActor/SetWenli"));
    // Answer 2 is not the high school answer, so easy mode comes on by itself and the card carries
    // its mark.
    EXPECT_EQ(TipText(), "因为你不是高中生了,已自动开起简单模式\n想挑战真正高考难度 可以手动关闭哦");
    EXPECT_TRUE(Shown("Canvas/CreatActor/IDCard/ChildMark"));

    // Three electives, a fourth refused, one swapped; then the closing animation hands over.
    for (const char* s : {"物理", "化学", "生物", "政治"}) Tick(s);
    EXPECT_EQ(TipText(), "只能选三项");
    for (const char* slot : {"Slot0", "Slot1", "Slot2"}) EXPECT_TRUE(Shown(std::string("Canvas/CreatActor/IDCard/Slots/") + slot));
    // Unticking the second of three electives frees its slot, and the next pick takes that slot
    // instead of the end: physics, chemistry, biology becomes physics, geography, biology, as the
    // saved list shows below.
    Tick("化学");
    Tick("地理");
    Play("click Canvas/CreatActor/SetWenli/Confirm\nwait 1.5\nexpect hidden Canvas/CreatActor\nexpect shown Canvas/LevelSelect\n");

    const ActorMessage saved = SavedProfile();
    EXPECT_EQ(saved.name, std::optional<std::string>("  "));
    EXPECT_EQ(saved.selectedLevelName, (Strings{"物理", "地理", "生物"}));
    EXPECT_TRUE(saved.isChildMode);
    // The stored bytes: the record's text, members in their fixed order, as one JSON string value.
    const std::string record = R"({"wenliType":0,"name":"  ","wenli":0,"selectedLevelName":["物理","地理","生物"],)"
                               R"("isChildMode":true,"useCheatCount":0,"useType":2})";
    // Parsing and rewriting gives the record in the writer's own form. Wrapping that text in a
    // Json value and writing it again adds the outer quotes and escapes the inner ones, as in the
    // stored file.
    EXPECT_NE(CopiesOf("actorMessage").find("\"data\":" + WriteJson(Json(WriteJson(ParseJson(record).value())))),
              std::string::npos);
    EXPECT_EQ(log.Count(LogKind::Log, "不存在的key"), 0);  // every label and line found its text
    EXPECT_EQ(log.Count(LogKind::Error), 0);
    EXPECT_EQ(log.Count(LogKind::Exception), 0);
}

TEST_F(MainFlow, SkippingTheStoryClosesTheBoxAndFiresOnFinishOnce) {
    Launch();
    Play(kToStoryChoice);
    int finished = 0;
    Play("click Canvas/SelectState/Choice3\nframes 1\n");
    const Subscription listening124 = dialogue().OnFinish += [&] { ++finished; };
    // Answer 3 queues seven lines. The skip drops all that are left, yet the end is announced
    // once, not once a line.
    EXPECT_EQ(dialogue().messages.size(), 7u);
    Play("wait 0.6\nclick Canvas/TextDialogue/Box/Skip\nwait 0.5\n");
    // Called directly instead of through a scripted click, so the tap reaches the dialogue even
    // though its box is hidden.
    dialogue().OnClick();  // a tap that reaches the closed box changes nothing
    Frames(30);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Shown("Canvas/TextDialogue"));
    EXPECT_TRUE(Shown("Canvas/CreatActor/SetName"));
}

TEST_F(MainFlow, OnlyTheHighSchoolAnswerKeepsEasyModeOff) {
    for (int answer = 1; answer <= 4; ++answer) {
        SCOPED_TRACE("answer " + std::to_string(answer));
        // Each round must start as a fresh install, or the profile of the previous answer would
        // still be there at the launch.
        std::filesystem::remove_all(dataDir / "File");
        Launch();
        ToElectives(answer);
        // Answer 1 gives false, answers 2 to 4 give true; the tip and the saved flag must both
        // agree with it.
        const bool easy = answer != 1;
        EXPECT_EQ(TipText().find("因为你不是高中生了") != std::string::npos, easy);
        EXPECT_EQ(SavedProfile().isChildMode, easy);
        EXPECT_EQ(SavedProfile().useType, answer);
        // The engine goes first so that it can start no further save, then the writes already
        // queued are awaited. Otherwise a late write could bring a file back after the next round
        // has emptied the folder.
        engine.reset();
        SaveManager::WaitForPendingWrites();
    }
}

TEST_F(MainFlow, ElectivesAreStoredInTheOrderTheSetKeeps) {
    struct Case {
        Strings clicks;
        Strings stored;
    };
    // In the first case geography takes the place chemistry left, where a plain list would have
    // put it last. The second case unticks all three before picking again, and the new picks are
    // stored in the order they were clicked.
    const std::vector<Case> cases = {
        {{"物理", "化学", "生物", "化学", "地理"}, {"物理", "地理", "生物"}},
        {{"物理", "化学", "生物", "物理", "化学", "生物", "历史", "政治", "地理"}, {"历史", "政治", "地理"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dataDir / "File");
        Launch();
        ToElectives(1);
        // Confirming with nothing ticked is refused and leaves the panel open, so the clicks that
        // follow still reach it.
        Play("click Canvas/CreatActor/SetWenli/Confirm\nframes 1\n");
        EXPECT_EQ(TipText(), "必须选三科");
        for (const std::string& s : c.clicks) Tick(s);
        Play("click Canvas/CreatActor/SetWenli/Confirm\nwait 1.5\n");
        EXPECT_EQ(SavedProfile().selectedLevelName, c.stored);
        engine.reset();
        SaveManager::WaitForPendingWrites();
    }
}

TEST_F(MainFlow, AReturningPlayerMayContinueAndANewGameOverTheSaveAsksThenWipesIt) {
    Launch();
    Play(kToStoryChoice);
    Play("click Canvas/SelectState/Choice1\nframes 1\n");  // the profile file exists from here on
    // Ends a level directly instead of playing a paper, which is enough to write the level file
    // and gives the wipe below a score of 4 to remove.
    manager().levelSystem->GetItemByName("语文")->LevelEnd(true, 4);
    ASSERT_TRUE(SaveManager::HasFile("Level"));

    Relaunch();
    Play("wait 2.8\nexpect shown Canvas/TitlePanel\n");
    EXPECT_TRUE(Component<Button>("Canvas/TitlePanel/Continue").interactable);
    EXPECT_EQ(manager().levelSystem->GetItemByName("语文")->saveData.score, 4);

    // A save exists now, so the same button that started a game at once on a fresh install asks
    // first, and clicks audibly.
    Play("click Canvas/TitlePanel/NewGame\nframes 1\nexpect shown Canvas/TitlePanel/Confirm\n");
    EXPECT_TRUE(title().clickAudio.IsPlaying());
    Play("click Canvas/TitlePanel/Confirm/Card/Decline\nframes 1\nexpect hidden Canvas/TitlePanel/Confirm\n"
         "expect shown Canvas/TitlePanel\n");
    // Declining must leave the save as it was; the second pass below accepts instead.
    EXPECT_TRUE(SaveManager::HasFile("actorMessage"));

    Play("click Canvas/TitlePanel/NewGame\nframes 1\nclick Canvas/TitlePanel/Confirm/Card/Accept\nframes 1\n");
    EXPECT_FALSE(SaveManager::HasFile("Level"));
    EXPECT_FALSE(SaveManager::HasFile("actorMessage"));
    // The levels in memory are reset along with the files. No relaunch comes in between, so a
    // leftover score of 4 would show here.
    EXPECT_EQ(manager().levelSystem->GetItemByName("语文")->saveData.score, 0);
    EXPECT_EQ(manager().levelSystem->GetItemByName("语文")->saveData.playCount, 0);
    EXPECT_TRUE(Shown("Canvas/SelectState"));
}

TEST_F(MainFlow, ContinuingSendsAHalfMadeStudentBackToCharacterCreationAndAFinishedOneToTheHub) {
    struct Case {
        const char* what;
        std::optional<std::string> name;
        Strings electives;
        bool finished;
    };
    // A student is finished with a name that is not empty and three electives. The first three
    // cases each miss at least one of these, and an empty name counts as no name.
    const Case cases[] = {
        {"the story answered, nothing more", std::nullopt, {}, false},
        {"a name and two electives", "林小雨", {"物理", "化学"}, false},
        {"an empty name and three electives", "", {"物理", "化学", "生物"}, false},
        {"a finished student", "林小雨", {"物理", "化学", "生物"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dataDir / "File");
        Launch();
        Play(kToStoryChoice);
        Play("click Canvas/SelectState/Choice4\nframes 1\n");  // the profile file exists from here on
        // Starts from the profile the game saved itself and changes two fields, so the story's
        // answer 4 stays in it for the check at the end.
        ActorMessage profile = SavedProfile();
        profile.name = c.name;
        profile.selectedLevelName = c.electives;
        // Edits the save behind the running game's back; the relaunch makes the game load the
        // edited profile.
        SaveManager::SaveObject("actorMessage", "data", profile);
        Relaunch();

        Play("wait 2.8\nclick Canvas/TitlePanel/Continue\nframes 1\n");
        EXPECT_FALSE(Shown("Canvas/TitlePanel"));
        EXPECT_FALSE(Shown("Canvas/SelectState"));  // the saved profile routes past the story
        EXPECT_TRUE(title().clickAudio.IsPlaying());
        EXPECT_EQ(Shown("Canvas/CreatActor/SetName"), !c.finished);
        EXPECT_EQ(Shown("Canvas/LevelSelect"), c.finished);
        if (!c.finished) {
            // Creation finishes the student, keeping the story's answer, and leads on to the hub.
            Component<InputField>("Canvas/CreatActor/SetName/NameField").SetText("周同学");
            Play("click Canvas/CreatActor/SetName/Confirm\nframes 2\n");
            for (const char* subject : {"历史", "政治", "地理"}) Tick(subject);
            Play("click Canvas/CreatActor/SetWenli/Confirm\nwait 1.5\nexpect hidden Canvas/CreatActor\n");
            EXPECT_TRUE(Shown("Canvas/LevelSelect"));
            EXPECT_TRUE(SavedProfile().IsFinished());
            // The answer comes from the saved profile: this launch went from the title straight to
            // creation without asking for it again.
            EXPECT_EQ(SavedProfile().useType, 4);
        }
        engine.reset();
        SaveManager::WaitForPendingWrites();
    }
}

TEST_F(MainFlow, TheBlessingIsGivenOnceAndThenOnlyRemembered) {
    Launch();
    Play("wait 2.8\nclick Canvas/TitlePanel/QifuButton\nframes 1\nexpect shown Canvas/TitlePanel/Qifu\n");
    EXPECT_EQ(Component<Animator>("Canvas/TitlePanel/Qifu").currentState(), "祈福Show");
    Play("wait 0.7\nclick Canvas/TitlePanel/Qifu\nframes 1\n");
    EXPECT_EQ(Component<Animator>("Canvas/TitlePanel/Qifu").currentState(), "祈福");
    // Takes the clip's own length, so the wait below follows the animation if it is retimed; 0.1
    // seconds are added as margin.
    const float length = Component<Animator>("Canvas/TitlePanel/Qifu").GetClipLength("祈福");
    // With a clip of next to no length, the panel closing after it would prove nothing.
    ASSERT_GT(length, 0.5f);
    Play("wait " + std::to_string(length + 0.1f) + "\nexpect hidden Canvas/TitlePanel/Qifu\n");
    // The second press opens no panel and shows a tip instead, so the blessing cannot be received
    // twice in one run.
    Play("click Canvas/TitlePanel/QifuButton\nframes 1\nexpect hidden Canvas/TitlePanel/Qifu\n");
    EXPECT_EQ(TipText(), "被夫子祝福后,你感觉非常好");
}

TEST_F(MainFlow, RestartingSkipsTheLogoAndShowsTheTitleAtOnce) {
    Launch();
    Play("wait 2.8\n");
    manager().RestartGame();
    Frames(1);  // the reload happens at the end of this frame
    EXPECT_TRUE(Shown("Canvas/TitlePanel"));
    EXPECT_FALSE(Shown("Canvas/LogoUI"));
    // A double negative: this holds when the state is Null after the restart.
    EXPECT_FALSE(manager().currentGameState != GameState::Null);
}

TEST_F(MainFlow, PanelsGoneWithARestartNeverHearTheirOldCallbacksAgain) {
    testing::LogCapture log;
    Launch();
    Play(kToStoryChoice);
    Play("click Canvas/SelectState/Choice1\nframes 2\n");
    ASSERT_TRUE(dialogue().isShowing);
    // Lists the dialogue box and the game manager subscribed to, taken out of the scene so they outlive it.
    TweenPlayer* player = dialogue().tp.Get();
    ASSERT_NE(player, nullptr);
    VoidNullFunction shown = std::move(player->onFinishForward);
    VoidNullFunction finished = std::move(dialogue().OnFinish);
    ASSERT_FALSE(shown.Empty());
    ASSERT_FALSE(finished.Empty());

    // The first round leaves behind a scene whose title sound has been through a pause. The second
    // restart destroys that scene and pauses again, so a listener the old sound had left would be
    // called then.
    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        manager().RestartGame();
        Frames(2);
        ASSERT_TRUE(Shown("Canvas/TitlePanel"));
        // The old panels' listeners went with them: firing runs nothing (and touches no freed memory).
        EXPECT_TRUE(shown.Empty());
        EXPECT_TRUE(finished.Empty());
        shown();
        finished();
        EXPECT_FALSE(Shown("Canvas/CreatActor"));
        // A sound that follows the game's pause, then a pause and a resume, on the new scene.
        AudioObject& sound = title().showAudio;
        sound.pauseOnGamePause = true;
        sound.Play();
        manager().ChangeGameState(GameState::Pause);
        manager().ChangeGameState(GameState::Gaming);
        // Returning to Gaming does not lift the freeze that Pause set, so time has to be started
        // again by hand before the next frames.
        Time::SetTimeScale(1);
        Frames(2);
    }
    EXPECT_EQ(log.Count(LogKind::Error), 0);
    EXPECT_EQ(log.Count(LogKind::Exception), 0);
}

TEST_F(MainFlow, GameStateChangesAreLoggedAnnouncedAndFreezeTimeForPauseAndTitle) {
    testing::LogCapture log;
    Launch();
    int announced = 0;
    // The counter tells an announcement from a mere log line: asking for the current state is
    // logged but must leave it at 0, and the change to Pause raises it to 1.
    const Subscription listening236 = manager().OnGameStateChange += [&] { ++announced; };
    manager().ChangeGameState(GameState::Null);  // the current state: only the log line
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(log.Has(LogKind::Log, {"Null"}));
    manager().ChangeGameState(GameState::Pause);
    EXPECT_EQ(announced, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    manager().ChangeGameState(GameState::Gaming);  // never unfreezes
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(manager().currentGameState, GameState::Gaming);
    // The time scale is static and would stay at 0 for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(MainFlow, TheFirstLaunchStoresAPlayerIdAndLaterOnesKeepIt) {
    Launch();
    const std::string id = Preferences::GetString("PlayerID");
    // The id is the device id with something added, so it must begin with the device id and be
    // longer than it.
    EXPECT_TRUE(id.starts_with(Platform::deviceId())) << id;
    EXPECT_GT(id.size(), Platform::deviceId().size());
    Relaunch();
    EXPECT_EQ(Preferences::GetString("PlayerID"), id);
}

TEST_F(MainFlow, LanguageAndChannelOverridesReachTheScreens) {
    // Both overrides are static and have to be set before the launch that uses them. They are
    // cleared once the title is up, so later tests do not inherit them, while the running manager
    // keeps the language and channel it took.
    GameManager::languageOverride = "en";
    ChannelConfig::SetChannelOverride("Tap");
    Launch();
    Play("wait 2.8\n");
    GameManager::languageOverride.reset();
    ChannelConfig::SetChannelOverride(std::nullopt);
    EXPECT_EQ(manager().settingData.language, "en");
    EXPECT_EQ(manager().channel.channelId, "Tap");
    EXPECT_EQ(Component<Text>("Canvas/TitlePanel/Version").text, "Tap v0.1.0");  // the channel's name in English
    EXPECT_TRUE(Shown("Canvas/TitlePanel/AgeNotice"));  // limited to the mainland store channels
    const std::string newGame = Component<Text>("Canvas/TitlePanel/NewGame/Label").text;
    // Checks that a translation was found without fixing its wording: the label is neither empty,
    // nor the Chinese text, nor the bare key.
    EXPECT_FALSE(newGame.empty());
    EXPECT_NE(newGame, "新的开始");
    EXPECT_NE(newGame, "ui_newGame");
    MutilangManager::ClearCache();  // the next test reads the table in its own language
}

}  // namespace
}  // namespace varunel::main_testing
