/*
 * Lets a test run a LevelObject and its CommonGameUI frame by frame and look at what they did.
 * SetUp installs the host and fills its spaces before a level exists; StartLevel then builds level
 * and display through MakeLevel, makes the level current and calls Init on it. Tests move time on
 * with Frames or Seconds and read the outcome from Display, from the host's records and from the
 * level's save data. The time scale, save clock, current host and language cache are reached
 * through static calls and outlive a fixture, so SetUp and TearDown both set them.
 */
#pragma once
// Shared by the mini-game runtime tests: a headless engine, a game host with the UI and scene spaces, a
// current-level slot, a fixed percentile and a record of tips and exits, one level "接答案" over in-memory
// saves, and a level object whose display is built in code with every part the runtime touches.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/LevelSystem.h"
#include "levels/minigame/CommonGameUI.h"
#include "levels/minigame/LevelObject.h"
#include "save/SaveManager.h"
#include "save/SettingData.h"
#include "services/GameHost.h"
#include "services/lang/MutilangManager.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/levels/LevelTestSupport.h"

namespace varunel::minigame_testing {

// StartLevel looks this name up and dereferences the result, so both spellings must stay equal;
// the last key of kLangTable carries the same name.
inline const char* kLevelData = R"([{"levelName": "接答案"}])";
// {0} takes the number: a score of 4 gives "得分：4" and a percentile of 97 gives "超过了97%的考生". The
// third row is the text a level takes up as its messageText.
inline const char* kLangTable = R"([
  {"key": "分数:x", "cn": "得分：{0}"},
  {"key": "超越x%人类", "cn": "超过了{0}%的考生"},
  {"key": "levelMessageSort_接答案", "cn": "接住正确答案"}
])";

class MiniGameHost : public GameHost {
public:
    // Levels run here without an audio manager, so the code under test has to accept null.
    AudioManager* GetAudioManager() override { return nullptr; }
    LevelSystem* GetLevelSystem() override { return &levels; }
    const SettingData& GetSettingData() const override { return settings; }
    GameObject& GetHostObject() override { return *hostObject; }
    VoidNullFunction& OnUpdateList() override { return onUpdate; }
    // Hands out the same list as OnUpdateList, so subscribers to either end up together in
    // onUpdate.
    VoidNullFunction& OnGameStateChangeList() override { return onUpdate; }
    GameState GetCurrentGameState() const override { return GameState::Null; }
    std::string LevelDataText() const override { return kLevelData; }
    std::string LanguageTableText() const override { return kLangTable; }
    void ShowTips(const std::string& text) override { tips.push_back(text); }
    // Takes down each query as "name:score", for example "接答案:4", so a test can see both what was
    // asked and how often. The answer is a fraction: 0.97 is shown as 97%.
    float GetPercent(const std::string& levelName, int score) override {
        asked.push_back(levelName + ":" + std::to_string(score));
        return percent;
    }
    GameObject* GetUiSpace() override { return uiSpace; }
    GameObject* GetSceneSpace() override { return sceneSpace; }
    Behaviour* GetCurrentLevel() override { return current.Get(); }
    void SetCurrentLevel(Behaviour* level) override { current = level; }
    // The end of a level sets the time scale to 0; leaving it sets game time running again.
    void ExitLevel() override {
        Time::SetTimeScale(1);
        ++exits;
    }

    LevelSystem levels;
    SettingData settings;
    GameObject* hostObject = nullptr;
    GameObject* uiSpace = nullptr;
    GameObject* sceneSpace = nullptr;
    // A handle reads as empty once its target is destroyed, so a removed level leaves no dangling
    // pointer here.
    Handle<Behaviour> current;
    VoidNullFunction onUpdate;
    float percent = 0.5f;
    std::vector<std::string> tips;
    std::vector<std::string> asked;
    int exits = 0;
};

// The parts of a level's display, each reachable by name for the checks.
struct Display {
    // These pointers lead into the level made last: each MakeLevel call replaces them, and they
    // hold only as long as that level's object lives.
    CommonGameUI* ui;
    Text *time, *score, *life, *timeJump, *scoreJump, *endScore, *towerPercent, *downPercent;
    TweenPlayer *timeTP, *scoreTP, *lifeTp, *endPanel;
    GameObject *tower, *towerTrans, *ok;
    Image* towerImage;
};

class MiniGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed clock keeps the save code independent of the real time.
        SaveManager::SetClock([] { return 1000.0; });
        SaveManager::Init(std::make_unique<level_testing::MemoryCopies>(copies));
        MutilangManager::ClearCache();
        GameHost::SetCurrent(&host);
        World& world = engine.world();
        host.hostObject = &world.CreateObject("GameManager");
        host.uiSpace = &world.CreateObject("UiSpace");
        host.sceneSpace = &world.CreateObject("SceneSpace");
        host.levels.Init(kLevelData);
        Time::SetTimeScale(1);
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the static pointer is cleared while
        // host still exists.
        GameHost::SetCurrent(nullptr);
        MutilangManager::ClearCache();
        SaveManager::SetClock({});
        Time::SetTimeScale(1);
    }

    // The step is real time. Game time follows the time scale, so at scale 0 frames still run and
    // real-time animations go on.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
    void Seconds(double s) {
        // Adding 0.5 before truncating rounds to the nearest frame, so a product just below a
        // whole number loses none: 0.1 s gives 6.5, hence 6 frames.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Step(1.0 / 60);
    }

    // A level object on an object of its own with a full display under it, not yet initialised.
    LevelObject& MakeLevel(float timeLimit, int lifeMax) {
        GameObject& root = engine.world().CreateObject("Level");
        auto& level = root.AddComponent<LevelObject>();
        level.timeLimit = timeLimit;
        level.lifeMax = lifeMax;
        GameObject& uiObject = root.CreateChild("UI");
        uiObject.SetActive(false);  // wired first, as a scene load does, then woken
        auto& ui = uiObject.AddComponent<CommonGameUI>();
        display.ui = &ui;
        // Puts the player on a group and the text on its child, so hiding the group hides both.
        // The track's alpha of 0.5 differs from full opacity, which lets a test see that a flash
        // keeps it.
        auto flashed = [&](const char* name, Text*& text, TweenPlayer*& player) {
            GameObject& group = uiObject.CreateChild(name);
            player = &group.AddComponent<TweenPlayer>();
            GameObject& label = group.CreateChild("Text");
            text = &label.AddComponent<Text>();
            TweenTrack colour;
            colour.property = TweenProperty::Color;
            colour.toColor = {1, 1, 1, 0.5f};
            player->tracks.push_back(colour);
            player->duration = 0.3f;
        };
        flashed("Time", display.time, display.timeTP);
        flashed("Score", display.score, display.scoreTP);
        flashed("Life", display.life, display.lifeTp);
        display.timeJump = &uiObject.CreateChild("TimeJump").AddComponent<Text>();
        display.scoreJump = &uiObject.CreateChild("ScoreJump").AddComponent<Text>();
        GameObject& end = uiObject.CreateChild("EndPanel");
        display.endPanel = &end.AddComponent<TweenPlayer>();
        display.endScore = &end.CreateChild("Score").AddComponent<Text>();
        display.tower = &end.CreateChild("Tower");
        display.towerTrans = &display.tower->CreateChild("Column");
        display.towerImage = &display.towerTrans->AddComponent<Image>();
        // A child of the column, so the percentage moves with it.
        display.towerPercent = &display.towerTrans->CreateChild("Percent").AddComponent<Text>();
        display.downPercent = &end.CreateChild("Line").AddComponent<Text>();
        display.ok = &end.CreateChild("OK");
        display.ok->AddComponent<Image>();
        display.ok->AddComponent<Button>();
        // The end panel brings the button's height to 0 and later back to this 100, which the
        // tests check.
        display.ok->rectTransform().sizeDelta = {300, 100};

        ui.timeTP = display.timeTP;
        ui.scoreTP = display.scoreTP;
        ui.lifeTp = display.lifeTp;
        ui.timeText = display.time;
        ui.scoreText = display.score;
        ui.lifeText = display.life;
        ui.timeJumpText = display.timeJump;
        ui.scoreJumpText = display.scoreJump;
        ui.showEndPanelTP = display.endPanel;
        ui.scoreTextEndPanel = display.endScore;
        ui.tower = display.tower;
        ui.towerTrans = display.towerTrans;
        ui.towerImage = display.towerImage;
        ui.towerPercent = display.towerPercent;
        ui.downPercent = display.downPercent;
        ui.okButton = display.ok;
        // The ends of the blend for 0% and 100%: at 97% green is 0.1 + 0.5 × 0.97 = 0.585.
        ui.towerColor = {Color{0.8f, 0.1f, 0.2f, 1}, Color{0.2f, 0.6f, 0.4f, 1}};
        // Tests that wait for the tower count on this 1 second.
        ui.towerAnimTime = 1;
        uiObject.SetActive(true);
        return level;
    }

    // MakeLevel, registered as the current level and started on the level "接答案".
    LevelObject& StartLevel(float timeLimit, int lifeMax) {
        LevelObject& level = MakeLevel(timeLimit, lifeMax);
        host.SetCurrentLevel(&level);
        level.Init(*host.levels.GetItemByName("接答案"));
        return level;
    }

    // Each test gets a new fixture, so the saves start empty and play counts do not carry over
    // between tests.
    std::shared_ptr<std::map<std::string, std::string>> copies = std::make_shared<std::map<std::string, std::string>>();
    testing::LogCapture log;
    Engine engine;
    MiniGameHost host;
    Display display{};
};

}  // namespace varunel::minigame_testing
