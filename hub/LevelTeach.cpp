/*
 * Runs the introduction panel of one subject, from its slide-in to the start of play or the return
 * to the list. Show stores the subject's name, resets the panel and starts the timed announcement;
 * the buttons wired in Awake then lead to Close, to EnterLevel or to the video offer. The subject
 * is looked up again by name at each use, so Show has to come first.
 */
#include "hub/LevelTeach.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "hub/Typewriter.h"
#include "levels/LevelItem.h"
#include "levels/LevelSystem.h"
#include "platform/ad/ADManager.h"
#include "platform/analytics/StatisticalSdkManager.h"
#include "services/GameHost.h"
#include "services/lang/MutilangManager.h"

namespace varunel {

void LevelTeach::Awake() {
    const auto wire = [this](const Handle<Button>& button, void (LevelTeach::*action)()) {
        if (Button* b = button.Get()) subscriptions_.push_back(b->onClick += [this, action] { (this->*action)(); });
    };
    wire(playButton, &LevelTeach::OnClickPlay);
    wire(backButton, &LevelTeach::Close);
    wire(adButton, &LevelTeach::OnClickAd);
    wire(adDeclineButton, &LevelTeach::DeclineAd);
}

LevelItem* LevelTeach::levelItem() const {
    GameHost* host = GameHost::Current();
    LevelSystem* levels = host != nullptr ? host->GetLevelSystem() : nullptr;
    // Only the name is kept between calls, because a new game replaces the level system and
    // destroys its items, which would leave a stored pointer dangling.
    return levels != nullptr && !levelKey_.empty() ? levels->GetItemByName(levelKey_) : nullptr;
}

void LevelTeach::Show(LevelItem& level) {
    levelKey_ = level.config.levelName;
    tps.clear();
    for (TweenPlayer* tween : gameObject().GetComponents<TweenPlayer>()) tps.emplace_back(tween);
    if (Text* name = levelName.Get()) name->text = level.GetLevelName();
    PlayTween(0);
    gameObject().SetActive(true);

    // The text is set fully transparent at once, so an earlier showing's text is not seen during
    // the delay before typing.
    if (Text* talk = talkText.Get()) talk->text = RevealFirst(MutilangManager::GetMuti(kAnnouncementKey), 0);
    // An announcement still running from an earlier Show would write to the same text as the new
    // one.
    announceTask_.Stop();
    announceTask_ = StartTask(Announce(), "LevelTeach.Announce");
    if (GameObject* offer = AdPanel.Get()) offer->SetActive(false);
    if (GameObject* done = doneGo.Get()) done->SetActive(level.IsPass());
}

Task<> LevelTeach::Announce() {
    co_await WaitRealSeconds(kAnnouncementDelay);
    showAudio.Play();
    const std::string text = MutilangManager::GetMuti(kAnnouncementKey);
    const int total = VisibleLength(text);
    if (Text* talk = talkText.Get()) talk->text = RevealFirst(text, 0);
    const float start = Time::unscaledTime();
    for (int shown = 0; shown < total;) {
        co_await NextFrame();
        const float share = std::min(1.0f, (Time::unscaledTime() - start) / kTypingSeconds);
        // The cast rounds down: with 20 characters, 0.5 s gives a share of 0.25 and 5 shown. The
        // share is capped at 1, where shown equals total and the loop ends; an empty text never
        // enters it.
        shown = static_cast<int>(static_cast<float>(total) * share);
        if (Text* talk = talkText.Get()) talk->text = RevealFirst(text, shown);
    }
}

// Plays the tween at `index` and stops the others, so slide-in and slide-out do not move the panel
// together. An index past the end plays nothing and still stops the rest.
void LevelTeach::PlayTween(std::size_t index) {
    for (std::size_t i = 0; i < tps.size(); ++i) {
        TweenPlayer* tween = tps[i].Get();
        if (tween == nullptr) continue;
        if (i == index) tween->Play(TweenDirection::Forward, 0);
        else tween->Stop();
    }
}

void LevelTeach::Close() {
    closeAudio.Play();
    PlayTween(1);
    if (GameHost* host = GameHost::Current()) host->ShowLevelSelect();
}

void LevelTeach::OnClickPlay() {
    const LevelItem* level = levelItem();
    if (level == nullptr) return;
    if (!level->IsPass()) {
        EnterLevel();
        return;
    }
    if (GameObject* offer = AdPanel.Get()) offer->SetActive(true);
    closeAudio.Play();
}

void LevelTeach::EnterLevel() {
    closeAudio.Play();
    PlayTween(1);
    LevelItem* level = levelItem();
    GameHost* host = GameHost::Current();
    if (level != nullptr && host != nullptr) host->EnterLevel(*level);
}

void LevelTeach::OnClickAd() {
    GameHost* host = GameHost::Current();
    ADManager* ads = host != nullptr ? host->GetADManager() : nullptr;
    if (ads == nullptr || !ads->CanPlayVideo()) {
        if (host != nullptr) host->ShowTips("广告还没有准备好,请检查您的网络");
        return;
    }
    // The video may end after the panel is gone, so the callback holds a handle instead of `this`,
    // and its own copy of the name for the event, which is sent whether or not the video
    // succeeded.
    ads->PlayVideoAd([self = Handle<LevelTeach>(this), name = levelKey_](bool success) {
        StatisticalSdkManager::OnEvent({"广告", "视频", "重新玩", name});
        if (!success) return;
        if (LevelTeach* panel = self.Get()) panel->EnterLevel();
    });
}

void LevelTeach::DeclineAd() {
    if (GameObject* offer = AdPanel.Get()) offer->SetActive(false);
}

}  // namespace varunel
