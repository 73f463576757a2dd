#pragma once
// What code below the game flow may ask of the running game. The one game manager implements it and
// registers itself when its scene starts, so profile, level, audio and localisation code reach the
// manager's services without depending on the flow layer. Tests register a small fake.

#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/tasks/Task.h"

namespace varunel::onlineconfig {
class OnlineConfigPanelBase;
}

namespace varunel {

class ADManager;
class AudioManager;
class Behaviour;
class GameObject;
class LevelItem;
class LevelSystem;
struct QuestionBanks;
class PoolManager;
struct SettingData;

// The game's run state; only GameManager::ChangeGameState changes it.
enum class GameState { Null = 0, Title = 1, Gaming = 2, Pause = 3 };
const char* ToString(GameState state);

class GameHost {
public:
    virtual ~GameHost() = default;

    // Null before the main scene's manager starts and after it is gone.
    static GameHost* Current() { return current_; }
    // The manager calls this first thing at start-up, and with null when it is destroyed (only if it is
    // still the current one).
    static void SetCurrent(GameHost* host) { current_ = host; }

    // ---- services the manager owns (null before start-up creates them)
    virtual AudioManager* GetAudioManager() = 0;
    virtual LevelSystem* GetLevelSystem() = 0;
    // The settings record; defaults until start-up has read the saved one.
    virtual const SettingData& GetSettingData() const = 0;
    // Start-up has read the saved settings (GetSettingData holds the run's language from then on).
    virtual bool SettingsRead() const { return true; }
    // The object service holders (the audio channels) are made under.
    virtual GameObject& GetHostObject() = 0;

    // ---- notifications
    // Invoked once every frame.
    virtual VoidNullFunction& OnUpdateList() = 0;
    // Invoked after every change of the game state.
    virtual VoidNullFunction& OnGameStateChangeList() = 0;
    virtual GameState GetCurrentGameState() const = 0;
    // The distribution channel id of the running build ("" when the host has none).
    virtual std::string ChannelId() const { return {}; }
    // Whether the running build's channel record turns the anti-addiction gate on, and the game's
    // identifier with that channel's kit.
    virtual bool EnableAnti() const { return false; }
    virtual std::string ChannelAntiId() const { return {}; }
    // The channel's store and forum pages ("" when the host has none).
    virtual std::string ChannelShopLink() const { return {}; }
    virtual std::string ChannelForumLink() const { return {}; }
    // Questions on one exam paper.
    virtual int TiCount() const { return 5; }

    // The advertising facade (null in hosts without one).
    virtual ADManager* GetADManager() { return nullptr; }
    // The question banks indexed by subject, with the number of questions on a paper (null in hosts
    // without them).
    virtual const QuestionBanks* GetQuestionBanks() const { return nullptr; }
    // The object pool (null in hosts without one).
    virtual PoolManager* GetPoolManager() { return nullptr; }
    // Runs a task on the manager, so it outlives whoever asked (the pool's delayed recycling). Hosts
    // without an owner run it as a task of the current engine.
    virtual void RunTask(Task<> task, std::string name = {});

    // ---- routing between panels that do not know each other (the manager implements them)
    // Shows the level select screen (the hub).
    virtual void ShowLevelSelect() {}
    // Hides it while the exam paper covers the screen.
    virtual void HideLevelSelect() {}
    // Starts the countdown and then the exam paper of `level`.
    virtual void EnterLevel(LevelItem& level) { (void)level; }
    // Opens the results panel.
    virtual void ShowEndPanel() {}
    // Shows the subject introduction of `level` (the hub's choice of a subject).
    virtual void ShowLevelTeach(LevelItem& level) { (void)level; }
    // Chooses the subject `levelName` on the level select screen, as a tap on its entry would (a level
    // entry built outside the screen uses it).
    virtual void ChooseSubject(const std::string& levelName) { (void)levelName; }
    // The shaped percentile (0..1) of `score` in `levelName` shown to the player; 0 in hosts without the
    // ranking tables.
    virtual float GetPercent(const std::string& levelName, int score) {
        (void)levelName;
        (void)score;
        return 0;
    }
    // Reloads the main scene; start-up runs again.
    virtual void RestartGame() {}
    // Opens the list of recommended apps (logs where the host has none).
    virtual void OpenAppRecommendList() { Log::Info("GameHost: this build has no list of recommended apps yet"); }
    // Shows a screen's own recommendation strip once the online configuration is in (nothing otherwise).
    virtual void OpenAppRecommendFloating(onlineconfig::OnlineConfigPanelBase* panel) { (void)panel; }
    // Hands a text to the platform's share sheet with a chooser title (logs where the host has none).
    virtual void ShareText(const std::string& text, const std::string& chooserTitle) {
        Log::Warning("GameHost: no share sheet here; \"" + chooserTitle + "\" not shared (" + std::to_string(text.size()) +
                     " bytes)");
    }

    // ---- a loaded mini-game level (LevelObject) and where it goes
    // The containers a level's UI and its world objects are put under (null in hosts without them).
    virtual GameObject* GetUiSpace() { return nullptr; }
    virtual GameObject* GetSceneSpace() { return nullptr; }
    // The level loaded now, if any; whoever loads one registers it here.
    virtual Behaviour* GetCurrentLevel() { return nullptr; }
    virtual void SetCurrentLevel(Behaviour* level) { (void)level; }
    // Back from a mini-game level: game time runs again and the level select screen shows.
    virtual void ExitLevel() {}

    // ---- content and notices
    // The texts of the level data and the localisation table the scene hands the manager.
    virtual std::string LevelDataText() const = 0;
    virtual std::string LanguageTableText() const = 0;
    // The score table's text ("" when the host has none).
    virtual std::string ScoreTableText() const { return {}; }
    // Shows a short notice in the tips banner.
    virtual void ShowTips(const std::string& text) = 0;

private:
    static inline GameHost* current_ = nullptr;
};

}  // namespace varunel
