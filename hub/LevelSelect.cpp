/*
 * Runs the hub screen: Awake numbers the subject entries and wires the buttons, Show reloads the
 * profile and reveals the chosen electives, and a tap leads through EnterLevel to a delayed task
 * that opens the introduction. Passed levels come back through OnLevelPass and update the
 * progress. The advertising side shares disableBanner and two preference keys, and the paths to
 * the results meet in OpenResults. Game services are looked up through GameHost at each use and
 * may be null.
 */
#include "hub/LevelSelect.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/tween/Tween.h"
#include "levels/LevelSystem.h"
#include "platform/ad/ADManager.h"
#include "platform/analytics/StatisticalSdkManager.h"
#include "save/SaveManager.h"
#include "services/GameHost.h"
#include "services/lang/MutilangManager.h"

namespace varunel {

namespace {

constexpr int kSubjectsToFinish = 6;
constexpr float kOfferFadeSeconds = 0.3f;

// The electives in the order of their entries, which follow the three compulsory ones.
constexpr const char* kElectiveEntries[] = {"物理", "化学", "生物", "政治", "历史", "地理"};
constexpr int kFirstElectiveEntry = 3;

void Tip(const std::string& text) {
    if (GameHost* host = GameHost::Current()) host->ShowTips(text);
}

}  // namespace

LevelSystem* LevelSelect::Levels() {
    GameHost* host = GameHost::Current();
    return host != nullptr ? host->GetLevelSystem() : nullptr;
}

ADManager* LevelSelect::Ads() {
    GameHost* host = GameHost::Current();
    return host != nullptr ? host->GetADManager() : nullptr;
}

void LevelSelect::Awake() {
    // An entry's position in items is both its id and the key to the electives, so entries
    // switched off in the scene shift those behind them. With one compulsory entry off, "物理" would
    // land at 2 instead of 3. Electives are still counted here because Show hides them after this
    // has run.
    items.clear();
    // Awake runs before the children are marked active, so "active" here is each object's own flag on the
    // way up to the screen.
    const auto activeUnderScreen = [this](const GameObject& object) {
        for (const GameObject* o = &object; o != nullptr && o != &gameObject(); o = o->parent())
            if (!o->activeSelf()) return false;
        return true;
    };
    for (LevelSelectItem* item : gameObject().GetComponentsInChildren<LevelSelectItem>(true)) {
        if (!activeUnderScreen(item->gameObject())) continue;
        item->Init(*this);
        item->id = static_cast<int>(items.size());
        items.emplace_back(item);
    }
    // The subscription belongs to the level system in place now; one installed later would not
    // reach this screen.
    if (LevelSystem* levels = Levels()) onLevelPass_ = levels->OnLevelPass += [this] { RefreshProgress(); };
    else Log::Error("LevelSelect on " + gameObject().path() + ": no level system to follow");
    RefreshProgress();

    const auto wire = [this](const Handle<Button>& button, void (LevelSelect::*action)()) {
        if (Button* b = button.Get()) subscriptions_.push_back(b->onClick += [this, action] { (this->*action)(); });
    };
    wire(closeButton, &LevelSelect::Close);
    wire(finishButton, &LevelSelect::ShowEndAdPanel);
    wire(endAdAcceptButton, &LevelSelect::OpenEndPanel);
    wire(endAdDeclineButton, &LevelSelect::DeclineEndAd);
    if (GameObject* removeBanner = disabneBannerButton.Get()) wire(removeBanner->GetComponent<Button>(), &LevelSelect::DisableBanner);
}

void LevelSelect::Show() {
    // On the first Show this activation brings on Awake, which fills items, so it has to come
    // before the loops over them.
    gameObject().SetActive(true);
    isHide = false;
    if (TweenPlayer* slide = hideTp.Get()) slide->PlayBackward();
    RefreshAdState();

    am = SaveManager::LoadObject<ActorMessage>(kActorMessageFile, kActorMessageKey);
    if (IDCard* card = idCard.Get()) card->Set();
    // Electives are hidden first and then switched on by name, so a changed choice leaves no old
    // entry behind, and without a profile the three compulsory subjects remain.
    for (std::size_t i = kFirstElectiveEntry; i < items.size(); ++i)
        if (LevelSelectItem* item = items[i].Get()) item->gameObject().SetActive(false);
    if (am) {
        for (const std::string& name : am->selectedLevelName) {
            for (int e = 0; e < static_cast<int>(std::size(kElectiveEntries)); ++e) {
                if (name != kElectiveEntries[e]) continue;
                // "化学" is elective 1, so its entry is 3 + 1 = 4; a scene with fewer entries is
                // covered by the bounds test.
                const auto index = static_cast<std::size_t>(kFirstElectiveEntry + e);
                if (index < items.size())
                    if (LevelSelectItem* item = items[index].Get()) item->gameObject().SetActive(true);
            }
        }
    }
    if (GameHost* host = GameHost::Current()) host->OpenAppRecommendFloating(floatingAppRecommendPanel.Get());
}

void LevelSelect::Hide() {
    // Blocks EnterLevel from here on, so a second tap during the delay opens nothing. The object
    // stays active, so Update keeps running.
    isHide = true;
    if (TweenPlayer* slide = hideTp.Get()) slide->PlayForward();
}

void LevelSelect::OnClickButton(int id) {
    enterLevelClick.Play();
    if (id < 0 || id >= static_cast<int>(items.size())) return;
    // The name of the entry's object serves as the level name, so it has to match the level data
    // exactly.
    if (LevelSelectItem* item = items[static_cast<std::size_t>(id)].Get()) EnterLevel(item->gameObject().name());
}

void LevelSelect::EnterLevel(const std::string& levelName) {
    if (isHide) return;
    enterTask_ = StartTask(EnterLevelIE(levelName), "LevelSelect.EnterLevelIE");
}

// The name is taken by value because the task outlives the call, and a reference could dangle
// after the wait.
Task<> LevelSelect::EnterLevelIE(std::string levelName) {
    enterLevelClick.Play();
    Hide();
    co_await WaitRealSeconds(kEnterDelay);
    Log::Info("进入" + levelName);
    // Fetched after the wait, so no level system pointer is held across the suspension.
    LevelSystem* levels = Levels();
    LevelItem* level = levels != nullptr ? levels->GetItemByName(levelName) : nullptr;
    if (level == nullptr) {
        Log::Error("LevelSelect: the level data has no level \"" + levelName + "\" to introduce");
        co_return;
    }
    if (GameHost* host = GameHost::Current()) host->ShowLevelTeach(*level);
}

void LevelSelect::RefreshProgress() {
    LevelSystem* levels = Levels();
    int passed = 0;
    if (levels != nullptr)
        for (const auto& [name, level] : levels->levelDic) passed += level->IsPass() ? 1 : 0;
    // The slider gets the plain count, not a fraction, so its range has to be set in subjects.
    if (Slider* slider = progressSlider.Get()) slider->SetValue(static_cast<float>(passed));
    // With 4 passed, the line receives "4" and "2".
    if (Text* line = progressText.Get())
        line->text = MutilangManager::GetMuti("progressText", {std::to_string(passed), std::to_string(kSubjectsToFinish - passed)});
    GameObject* progress = progressObject.Get();
    GameObject* finish = finishObject.Get();
    if (passed >= kSubjectsToFinish) {
        // The finish group's own active flag remembers that the tip was given, so it has to be
        // tested before the group is switched on below.
        if (finish == nullptr || !finish->activeSelf()) Tip("恭喜你 考试完成");
        if (progress != nullptr) progress->SetActive(false);
        if (finish != nullptr) finish->SetActive(true);
    } else {
        if (progress != nullptr) progress->SetActive(true);
        if (finish != nullptr) finish->SetActive(false);
    }
}

void LevelSelect::RefreshAdState() {
    GameObject* button = disabneBannerButton.Get();
    if (button == nullptr) return;
    GameHost* host = GameHost::Current();
    // The online setting is read for the "mmy" channel alone, where "0" hides the button. Without
    // a host the channel test passes, but ads is then null and the button stays hidden.
    const bool channelAllows = host == nullptr || host->ChannelId() != "mmy" ||
                               StatisticalSdkManager::GetOnLineConfig("bannerToggleForMMY") != "0";
    ADManager* ads = Ads();
    button->SetActive(channelAllows && !disableBanner && ads != nullptr && ads->CanPlayVideo());
}

void LevelSelect::Update() {
    // The timer starts at 0, so the first frame refreshes; after that it counts down 10 seconds of
    // game time.
    if (timer <= 0) {
        RefreshAdState();
        timer = kAdRefreshSeconds;
    }
    timer -= Time::deltaTime();
}

void LevelSelect::OnEnable() {
    // Read on every enabling, so a removal saved while this screen was gone still takes effect.
    disableBanner = Preferences::GetInt(kDisableBannerKey, 0) == 1;
    if (!disableBanner)
        if (ADManager* ads = Ads()) ads->ShowBanner();
}

void LevelSelect::OnDisable() {
    if (ADManager* ads = Ads()) ads->HideBanner();
}

void LevelSelect::ShowEndAdPanel() {
    if (Preferences::GetInt(kEndAdKey, 0) == 1) {
        OpenResults();
        return;
    }
    if (FadingGroup* offer = endAdPanel.Get()) {
        // Ends a decline fade that is still running, which would otherwise pull alpha down and
        // switch the panel off when it completes.
        Tween::KillTweensOf(*offer);
        offer->gameObject().SetActive(true);
        offer->alpha = 0;
        Tween::Fade(*offer, 1, kOfferFadeSeconds).SetEase(Ease::OutQuad);
    }
    if (ADManager* ads = Ads()) ads->HideBanner();
}

void LevelSelect::OpenEndPanel() {
    ADManager* ads = Ads();
    if (ads == nullptr || !ads->CanPlayVideo()) {
        Tip("广告没准备要呀\n饿一顿也没什么的...没关系的...");
        OpenResults();
        return;
    }
    try {
        // The callback holds a handle because the screen may be destroyed while the video plays.
        // The preference is written even then, and the success flag is ignored.
        ads->PlayVideoAd([self = Handle<LevelSelect>(this)](bool /*success*/) {
            if (LevelSelect* screen = self.Get()) screen->OpenResults();
            Preferences::SetInt(kEndAdKey, 1);
        });
    } catch (const std::exception& e) {
        // A video that fails to start still leads to the results. This path leaves kEndAdKey
        // unset, so the offer comes up again next time.
        Log::Error(std::string("LevelSelect: the results video did not start: ") + e.what());
        OpenResults();
    }
}

void LevelSelect::DeclineEndAd() {
    if (FadingGroup* offer = endAdPanel.Get()) {
        Tween::KillTweensOf(*offer);
        // The panel is switched off after the fade has finished, through a handle in case it is
        // gone by then.
        Tween::Fade(*offer, 0, kOfferFadeSeconds).SetEase(Ease::InQuad).OnComplete([panel = Handle<FadingGroup>(offer)] {
            if (FadingGroup* p = panel.Get()) p->gameObject().SetActive(false);
        });
    }
    // Brings back the banner that ShowEndAdPanel hid, unless the player has removed it.
    if (!disableBanner)
        if (ADManager* ads = Ads()) ads->ShowBanner();
}

void LevelSelect::OpenResults() {
    if (FadingGroup* offer = endAdPanel.Get()) {
        // Stops a running fade before the panel is switched off, so no tween goes on changing a
        // hidden offer.
        Tween::KillTweensOf(*offer);
        offer->gameObject().SetActive(false);
    }
    Hide();
    if (GameHost* host = GameHost::Current()) host->ShowEndPanel();
}

void LevelSelect::DisableBanner() {
    ADManager* ads = Ads();
    if (ads == nullptr || !ads->CanPlayVideo()) return;
    ads->PlayVideoAd([self = Handle<LevelSelect>(this)](bool /*success*/) {
        StatisticalSdkManager::OnEvent({"广告", "视频", "去广告"});
        // The saved key makes the removal outlast this screen; the flag below covers the current
        // one, and has to be set before RefreshAdState reads it to hide the button.
        Preferences::SetInt(kDisableBannerKey, 1);
        LevelSelect* screen = self.Get();
        if (screen != nullptr) screen->disableBanner = true;
        if (ADManager* current = Ads()) current->HideBanner();
        Tip("感谢您的支持");
        if (screen != nullptr) screen->RefreshAdState();
    });
}

void LevelSelect::Close() {
    if (GameHost* host = GameHost::Current()) host->RestartGame();
}

}  // namespace varunel
