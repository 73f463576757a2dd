#pragma once
// The one controller of the game. One exists per loaded main scene, reachable everywhere as
// `GameManager::instance`. Its start-up (when the main scene is created) initialises the other subsystems in
// a fixed order; it holds the panels (wired in the scene) and the services it creates, and routes the
// player from the title through the opening story and character creation. Panels never hold each other:
// every transition goes through here.
//
// Lower layers (profile, levels, services) reach it through the GameHost interface it implements.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "platform/ad/ADManager.h"
#include "platform/ad/AdNetworkFactory.h"
#include "platform/anti/AntiManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/AssetPath.h"
#include "engine/tasks/Task.h"
#include "exam/QuestionBanks.h"
#include "exam/paper/CoutDownUI.h"
#include "exam/paper/ExaminationPanel.h"
#include "game/ChannelConfig.h"
#include "game/SelectState.h"
#include "game/TextDialogue.h"
#include "game/TipsPanel.h"
#include "game/TitlePanel.h"
#include "game/UsefulAssets.h"
#include "hub/LevelSelect.h"
#include "hub/LevelTeach.h"
#include "online_config/InterfaceToOnlineConfigMng.h"
#include "profile/CreatActor.h"
#include "results/EndPanel.h"
#include "results/PercentCurve.h"
#include "save/SettingData.h"
#include "services/GameHost.h"

namespace varunel {

class AudioManager;
class LevelSystem;
class PoolManager;

class GameManager : public Behaviour, public GameHost {
public:
    using GameState = varunel::GameState;

    GameManager();
    ~GameManager() override;

    // ---- process-wide
    static inline GameManager* instance = nullptr;
    // The logo is shown at most once per process; a scene reload keeps this.
    static inline bool isShowLogo = false;
    // A language that replaces the saved setting's for this run (--lang), applied when settings are read.
    static inline std::optional<std::string> languageOverride;

    // ---- set by the scene
    Handle<SelectState> selectState;
    Handle<CreatActor> creatActor;
    Handle<TextDialogue> textDialogue;
    Handle<LevelSelect> levelSelect;
    Handle<LevelTeach> levelTeach;
    Handle<GameObject> LogoUI;
    Handle<TitlePanel> titlePanel;
    Handle<TipsPanel> tipsPanel;
    Handle<CoutDownUI> coutDownUI;
    Handle<ExaminationPanel> examinationPanel;
    Handle<EndPanel> endPanel;
    Handle<onlineconfig::InterfaceToOnlineConfigMng> interfaceToOnlineConfig;
    // Parents of a loaded mini-game level's UI and of its world objects.
    Handle<GameObject> uiSpeace;
    Handle<GameObject> sceneSpeace;
    UsefulAssets usefulAssets;
    // The percentile curves file; read into score2Percents at start-up.
    AssetPath percentCurves;
    // The question bank files, loaded and indexed by subject at start-up.
    AssetPath normalBank;
    AssetPath easyBank;
    int tiCount = 5;

    // ---- made at start-up
    SettingData settingData;
    std::unique_ptr<LevelSystem> levelSystem;
    std::unique_ptr<AudioManager> audioManager;
    std::unique_ptr<PoolManager> poorManager;
    ChannelConfig channel;
    QuestionBanks banks;
    std::vector<Score2Percent> score2Percents;
    std::map<std::string, PercentCurve> percentDic;
    // The advertising facade, made with the manager over this build's ad network.
    std::unique_ptr<ADManager> aDManager = std::make_unique<ADManager>(MakeAdNetwork());

    // ---- runtime
    VoidNullFunction OnUpdate;
    VoidNullFunction OnGameStateChange;
    GameState currentGameState = GameState::Null;
    // The loaded mini-game level, if any; the exam never loads one.
    Handle<Behaviour> currentLevel;

    // ---- routing
    [[nodiscard]] Task<> ShowLogo();
    void ShowTitlePanel();
    // Level select when a finished student is saved (a name and three electives); character creation when the
    // saved profile stops short of that (the player left after the story); otherwise the opening story. The
    // argument is not read.
    void StartGame(bool isNewGame);
    // Where a finished story and character creation lead: the level select screen.
    void OnFirstMessageEnd();
    // The introduction's play button: the countdown, then the exam paper of `levelItem`.
    void EnterLevel(LevelItem& levelItem) override;
    [[nodiscard]] Task<> EnterLevelIE(LevelItem& levelItem);
    // Back from a mini-game level to the level select screen, with game time running.
    void ExitLevel() override;
    // Writes the state to the log; Pause and Title freeze game time (nothing here unfreezes it).
    void ChangeGameState(GameState state);
    // `res` pixels high at the screen's current aspect ratio, full screen.
    void SetResolution(int res);
    void SetTargetFrame(int targetFps);
    // Runs a task owned by the game manager, so it outlives the caller (the behaviour's own RunTask).
    using Behaviour::RunTask;
    void RunTask(Task<> task, std::string name = {}) override;
    // Reloads the main scene; start-up runs again and the logo is skipped.
    void RestartGame() override;

    // ---- percentiles
    // The percentile shown to the player for a subject score: the score table's share, reshaped and capped.
    float GetPercent(const std::string& levelName, int score) override;
    static float GetHeightcore(float result);
    static float GetLowScore(float result);

    // ---- GameHost
    AudioManager* GetAudioManager() override { return audioManager.get(); }
    LevelSystem* GetLevelSystem() override { return levelSystem.get(); }
    ADManager* GetADManager() override { return aDManager.get(); }
    const QuestionBanks* GetQuestionBanks() const override { return &banks; }
    PoolManager* GetPoolManager() override { return poorManager.get(); }
    GameObject* GetUiSpace() override { return uiSpeace.Get(); }
    GameObject* GetSceneSpace() override { return sceneSpeace.Get(); }
    Behaviour* GetCurrentLevel() override { return currentLevel.Get(); }
    void SetCurrentLevel(Behaviour* level) override { currentLevel = level; }
    const SettingData& GetSettingData() const override { return settingData; }
    bool SettingsRead() const override { return settingsRead_; }
    GameObject& GetHostObject() override { return gameObject(); }
    VoidNullFunction& OnUpdateList() override { return OnUpdate; }
    VoidNullFunction& OnGameStateChangeList() override { return OnGameStateChange; }
    GameState GetCurrentGameState() const override { return currentGameState; }
    std::string ChannelId() const override { return channel.channelId; }
    bool EnableAnti() const override { return channel.enableAnti; }
    std::string ChannelAntiId() const override { return channel.channelAntiId; }
    std::string LevelDataText() const override;
    std::string LanguageTableText() const override;
    void ShowTips(const std::string& text) override;
    void ShowLevelSelect() override;
    void HideLevelSelect() override;
    void ShowLevelTeach(LevelItem& level) override;
    void ChooseSubject(const std::string& levelName) override;
    void ShowEndPanel() override;
    // The online configuration's list (the results' more-games button) and a screen's strip (the hub).
    void OpenAppRecommendList() override;
    void OpenAppRecommendFloating(onlineconfig::OnlineConfigPanelBase* panel) override;
    // Through the platform's share sheet (NativeShareAndroid).
    void ShareText(const std::string& text, const std::string& chooserTitle) override;
    int TiCount() const override { return tiCount; }
    std::string ChannelShopLink() const override { return channel.channeShopLink; }
    std::string ChannelForumLink() const override { return channel.channeForumlLink; }
    std::string ScoreTableText() const override;

    // The full-screen size SetResolution asks for on a screen of `screen` pixels: `res` high, the width
    // scaled to keep the aspect ratio (truncated).
    static Vector2Int ResolutionFor(Vector2Int screen, int res);
    // The text stored under "PlayerID": the device id followed at once by the local date and time.
    static std::string MakePlayerId(const std::string& deviceId, const std::string& localDateTime);

protected:
    // The start-up sequence.
    void Awake() override;
    // The per-frame tick: the one fan-out of the game's own services.
    void Update() override;

private:
    void EnsurePlayerId();
    void HideAllPanels();
    void SetUpRandomSources();
    void ReadSettings();
    void ReadPercentCurves();
    void ShowCharacterCreation();

    bool settingsRead_ = false;
    TaskHandle logoTask_;
    // Only keeps the anti-addiction gate alive while its kit runs; nothing reads it.
    std::unique_ptr<AntiManager> antiManager_;
    Subscription storyEnd_;  // the end of the opening story's lines leads to character creation
};

}  // namespace varunel
