/*
 * Runs the game's start-up and moves the player from screen to screen. Awake settles the channel,
 * publishes the manager, hides the panels and brings up the services, then starts the logo task,
 * which ends by opening the title. From there the saved profile decides between level select,
 * character creation and the opening story, and entering a level runs a countdown that leads to
 * the exam paper. Panels are reached through handles that can be empty, so their pointers are
 * tested before use. The time scale is shared state: a level's entry freezes it and ExitLevel
 * restores it.
 */
#include "game/GameManager.h"

#include <chrono>
#include <ctime>
#include <random>

#include "engine/assets/PrepareArt.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/SelectState.h"
#include "game/TextDialogue.h"
#include "game/TipsPanel.h"
#include "game/TitlePanel.h"
#include "levels/LevelSystem.h"
#include "platform/analytics/StatisticalSdkManager.h"
#include "platform/share/NativeShareAndroid.h"
#include "profile/ActorMessage.h"
#include "profile/CreatActor.h"
#include "results/PercentShaping.h"
#include "results/ScoreToRank.h"
#include "save/SaveManager.h"
#include "services/ExpandRandom.h"
#include "services/audio/AudioManager.h"
#include "services/pool/PoolManager.h"

namespace varunel {

namespace {

// The local date and time in the plain general form "2026/12/22 23:05:09".
std::string LocalDateTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The text takes 19 characters for a four-digit year, plus the terminator, so 32 bytes leave
    // room.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M:%S", &local);
    return buffer;
}

// A draw in 0..9999 from a fresh generator started from the clock.
int DrawFromClock() {
    // The cast keeps the low 32 bits of the tick count, the part that changes fastest between
    // calls.
    std::mt19937 generator(static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return std::uniform_int_distribution<int>(0, 9999)(generator);
}

// Deactivates the panel's game object; an empty handle is skipped, so a scene may leave a panel
// out.
template <class T>
void Hide(Handle<T>& panel) {
    if (T* p = panel.Get()) p->gameObject().SetActive(false);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// AudioManager, LevelSystem and PoolManager, and unique_ptr needs the complete types to delete
// them.
GameManager::GameManager() = default;

GameManager::~GameManager() {
    // Another manager may already have taken over these pointers, so each is cleared only if it
    // still refers to this one. The curve lookup reads through `instance`, so it is dropped only
    // when no manager is left.
    if (instance == this) instance = nullptr;
    if (GameHost::Current() == this) GameHost::SetCurrent(nullptr);
    if (instance == nullptr) ScoreToRank::curveLookup = nullptr;
}

std::string GameManager::MakePlayerId(const std::string& deviceId, const std::string& localDateTime) {
    return deviceId + localDateTime;
}

// The order carries dependencies. The manager is published before the subsystems start, so
// whatever they reach through `instance` or GameHost is this object. Saved settings are read after
// SaveManager::Init and before the online configuration, which takes the language from them. The
// anti-addiction gate comes last and uses the channel id settled at the top.
void GameManager::Awake() {
    // The build's channel record, as the scene would carry it.
    const std::string channelId = ChannelConfig::CurrentChannelId();
    channel = ChannelConfig::Load(channelId).value_or(ChannelConfig{});
    // A record that failed to load, or that leaves its id blank, still gets the requested id, so
    // later users of channel.channelId never see the blank one.
    if (channel.channelId.empty()) channel.channelId = channelId;

    EnsurePlayerId();
    instance = this;
    GameHost::SetCurrent(this);
    HideAllPanels();
    aDManager->Init();
    StatisticalSdkManager::Init();
    SaveManager::Init();
    levelSystem = std::make_unique<LevelSystem>();
    levelSystem->Init();
    audioManager = std::make_unique<AudioManager>();
    audioManager->Init();
    poorManager = std::make_unique<PoolManager>();
    poorManager->Init();
    SetUpRandomSources();
    SetTargetFrame(60);
    ReadSettings();
    if (auto* online = interfaceToOnlineConfig.Get()) online->Init(channel.channelId, settingData.language);
    logoTask_ = StartTask(ShowLogo(), "GameManager.ShowLogo");
    ScoreToRank::Init();
    ReadPercentCurves();
    // The count is handed over before the banks are loaded and indexed.
    banks.tiCount = tiCount;
    banks.Load(Paths::AssetsPath(), normalBank.path, easyBank.path);
    banks.Index();
    antiManager_ = AntiManager::GetAntiManager(channel.channelId);
    antiManager_->Init();
    antiManager_->StartGame();
}

// The id is made once and kept in the preferences. A stored id returns early, since building it
// again would give a different one with the current time in it.
void GameManager::EnsurePlayerId() {
    if (!Preferences::GetString("PlayerID").empty()) return;
    Preferences::SetString("PlayerID", MakePlayerId(Platform::deviceId(), LocalDateTimeText()));
}

void GameManager::HideAllPanels() {
    Hide(selectState);
    Hide(creatActor);
    Hide(textDialogue);
    Hide(levelSelect);
    Hide(levelTeach);
    Hide(coutDownUI);
    if (GameObject* logo = LogoUI.Get()) logo->SetActive(false);
    Hide(titlePanel);
    Hide(endPanel);
    Hide(examinationPanel);
}

// Each source gets its own draw from its own clock reading, so the two are not tied to one seed.
void GameManager::SetUpRandomSources() {
    Expand::SetRandomSeed2TrueRandom(DrawFromClock());
    Expand::SetRandomSeed(DrawFromClock());
}

// Without a saved record the defaults apply. The language override changes only the copy in memory
// here, and the flag is raised last, so SettingsRead() turns true once the settings are complete.
void GameManager::ReadSettings() {
    settingData = SaveManager::LoadObject<SettingData>(SettingData::saveFile, SettingData::saveKey).value_or(SettingData{});
    if (languageOverride) settingData.language = *languageOverride;
    settingsRead_ = true;
}

// An empty path leaves the list empty without a message; a file that does not parse does the same
// but logs the reason. If two curves share a name, emplace keeps the first.
void GameManager::ReadPercentCurves() {
    score2Percents.clear();
    if (!percentCurves.empty()) {
        std::string why;
        if (auto curves = ParsePercentCurves(UsefulAssets::ReadText(percentCurves), &why)) score2Percents = std::move(*curves);
        else Log::Error("GameManager: " + percentCurves.path + ": " + why);
    }
    for (const Score2Percent& curve : score2Percents) percentDic.emplace(curve.name, curve.curve);
    // Captures nothing and goes through `instance`, so it follows whichever manager is current.
    // The returned pointer refers to an entry of that manager's map and must not be kept beyond
    // its life; an unknown level gives null.
    ScoreToRank::curveLookup = [](const std::string& levelName) -> const PercentCurve* {
        if (instance == nullptr) return nullptr;
        const auto found = instance->percentDic.find(levelName);
        return found != instance->percentDic.end() ? &found->second : nullptr;
    };
}

Task<> GameManager::ShowLogo() {
    if (isShowLogo) {
        ShowTitlePanel();
        co_return;
    }
    if (GameObject* logo = LogoUI.Get()) logo->SetActive(true);
    const float shownAt = Time::time();
    // Once the logo is on screen (the first frame, which this step precedes, has drawn it), the title's
    // pictures are rendered on the asset worker while it shows.
    co_await NextFrame();
    co_await NextFrame();
    if (TitlePanel* panel = titlePanel.Get(); panel != nullptr && Engine::Current() != nullptr) {
        PrepareArt(panel->gameObject(), *Engine::Current());
    }
    // Time already spent counts towards the 2.6 seconds: if the frames and the art preparation
    // took 0.4, the wait is 2.2.
    co_await WaitSeconds(2.6f - (Time::time() - shownAt));
    // Set only after the wait, so a scene reloaded while the logo is still up shows it again.
    isShowLogo = true;
    ShowTitlePanel();
}

void GameManager::ShowTitlePanel() {
    if (TitlePanel* panel = titlePanel.Get()) panel->Show();
}

void GameManager::StartGame(bool /*isNewGame*/) {
    if (SaveManager::HasFile(kActorMessageFile)) {
        // A student without a name or electives could never pass six subjects: finish creating them first.
        const std::optional<ActorMessage> profile = SaveManager::LoadObject<ActorMessage>(kActorMessageFile, kActorMessageKey);
        // A profile file that exists but yields no record also goes to character creation, not
        // back to the story.
        if (profile && profile->IsFinished())
            OnFirstMessageEnd();
        else
            ShowCharacterCreation();
        return;
    }
    SelectState* select = selectState.Get();
    if (select == nullptr) {
        Log::Error("GameManager: the scene has no story choice panel");
        return;
    }
    select->Show([this] {
        SelectState* chosen = selectState.Get();
        TextDialogue* dialogue = textDialogue.Get();
        if (chosen == nullptr || dialogue == nullptr) return;
        // SelectState fills `message` before it invokes this callback, so the chosen story's lines
        // are ready to be passed on here.
        for (const std::string& line : chosen->message) dialogue->Show(line);
        storyEnd_ = dialogue->OnFinish += [this] { ShowCharacterCreation(); };
    });
}

void GameManager::ShowCharacterCreation() {
    if (CreatActor* creation = creatActor.Get()) creation->Show([this] { OnFirstMessageEnd(); });
}

void GameManager::OnFirstMessageEnd() { ShowLevelSelect(); }

void GameManager::ShowLevelSelect() {
    if (LevelSelect* hub = levelSelect.Get()) hub->Show();
    else Log::Error("GameManager: the scene has no level select screen to show");
}

void GameManager::HideLevelSelect() { Hide(levelSelect); }

void GameManager::ShowLevelTeach(LevelItem& level) {
    if (LevelTeach* teach = levelTeach.Get()) teach->Show(level);
    else Log::Error("GameManager: the scene has no subject introduction to show");
}

void GameManager::ChooseSubject(const std::string& levelName) {
    if (LevelSelect* hub = levelSelect.Get()) hub->EnterLevel(levelName);
}

void GameManager::EnterLevel(LevelItem& levelItem) { RunTask(EnterLevelIE(levelItem), "GameManager.EnterLevelIE"); }

// `levelItem` is held by reference across the wait, so it must stay alive until the paper is
// shown.
Task<> GameManager::EnterLevelIE(LevelItem& levelItem) {
    if (Behaviour* level = currentLevel.Get()) Destroy(level);
    if (CoutDownUI* countdown = coutDownUI.Get()) countdown->Show(levelItem);
    Time::SetTimeScale(0);
    // Game time has just been frozen, so the countdown has to be measured in real time. The level
    // select screen stays active until it ends.
    co_await WaitRealSeconds(3);
    HideLevelSelect();
    if (ExaminationPanel* paper = examinationPanel.Get()) paper->Show(levelItem);
}

void GameManager::ExitLevel() {
    Time::SetTimeScale(1);
    ShowLevelSelect();
}

// A repeated state is logged but does not notify listeners. The new state is stored before the
// callbacks run, so a listener that asks for the current state gets the new one.
void GameManager::ChangeGameState(GameState state) {
    Log::Info(ToString(state));
    if (state == currentGameState) return;
    if (state == GameState::Pause || state == GameState::Title) Time::SetTimeScale(0);
    currentGameState = state;
    OnGameStateChange.Invoke();
}

void GameManager::SetResolution(int res) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    const Vector2Int size = ResolutionFor(engine->backend().screenSize(), res);
    // A width of zero means no usable screen size was known, and the display is left as it is.
    if (size.x > 0) engine->backend().SetResolution(size.x, size.y, true);
}

// For a 1366 × 768 screen and `res` 720, 1366 * 720 / 768 is 1280.6, cut to 1280. Multiplying
// first keeps the precision, and long long keeps the product from overflowing. A screen without
// height gives width 0 instead of a division by zero.
Vector2Int GameManager::ResolutionFor(Vector2Int screen, int res) {
    if (screen.y <= 0) return {0, res};
    return {static_cast<int>(static_cast<long long>(screen.x) * res / screen.y), res};
}

void GameManager::SetTargetFrame(int targetFps) { Time::SetTargetFrameRate(targetFps); }

void GameManager::RestartGame() { SceneManager::LoadScene(0); }

// The call is qualified because a plain RunTask with these arguments would choose this override
// again and recurse without end.
void GameManager::RunTask(Task<> task, std::string name) { Behaviour::RunTask(std::move(task), std::move(name)); }

void GameManager::Update() { OnUpdate.Invoke(); }

std::string GameManager::LevelDataText() const { return UsefulAssets::ReadText(usefulAssets.levelData); }

std::string GameManager::LanguageTableText() const { return UsefulAssets::ReadText(usefulAssets.langAsset); }

float GameManager::GetPercent(const std::string& levelName, int score) { return PercentShaping::GetPercent(levelName, score); }

float GameManager::GetHeightcore(float result) { return PercentShaping::GetHeightcore(result); }

float GameManager::GetLowScore(float result) { return PercentShaping::GetLowScore(result); }

void GameManager::ShowEndPanel() {
    if (EndPanel* panel = endPanel.Get()) panel->Show();
    else Log::Error("GameManager: the scene has no results panel");
}

void GameManager::ShareText(const std::string& text, const std::string& chooserTitle) {
    NativeShareAndroid::instance().ShareNative(text, chooserTitle);
}

std::string GameManager::ScoreTableText() const { return UsefulAssets::ReadText(usefulAssets.scoreAsset); }

void GameManager::ShowTips(const std::string& text) {
    if (TipsPanel* tips = tipsPanel.Get()) tips->Show(text);
    else Log::Warning("GameManager: no tips banner for \"" + text + "\"");
}

void GameManager::OpenAppRecommendList() {
    if (auto* online = interfaceToOnlineConfig.Get()) online->OpenAppRecommend_ListPanel();
}

// Needs both the online configuration and a panel to attach to; if either is null the request is
// dropped silently.
void GameManager::OpenAppRecommendFloating(onlineconfig::OnlineConfigPanelBase* panel) {
    if (auto* online = interfaceToOnlineConfig.Get(); online != nullptr && panel != nullptr) online->OpenAppRecommend_FloatingPanel(panel);
}

}  // namespace varunel
