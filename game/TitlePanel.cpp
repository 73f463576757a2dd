/*
 * Drives the title screen: Show fills in the version line and looks for a saved student, and that
 * result decides whether a new game asks first and whether continuing is possible. Both ways into
 * the game close the panel and then hand over to GameManager::StartGame, with true for a new game.
 * The blessing runs beside this as a task that waits for its animation clip.
 */
#include "game/TitlePanel.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/FadingGroup.h"
#include "game/GameManager.h"
#include "levels/LevelSystem.h"
#include "platform/analytics/StatisticalSdkManager.h"
#include "save/SaveManager.h"
#include "services/ExpandScene.h"
#include "services/lang/MutilangManager.h"

namespace varunel {

namespace {

// The channel's name in the player's language: the table's row "channelName_<id>", whose "cn" text is the
// record's name. A channel without a row (logged as a missing key) shows the record's name.
std::string ChannelNameShown(const ChannelConfig& channel) {
    const std::string key = "channelName_" + channel.channelId;
    // GetMuti hands back the key itself when the row is missing, so equality means "no
    // translation". For the id "mmy" the key is "channelName_mmy".
    std::string name = MutilangManager::GetMuti(key);
    return name == key ? channel.channelName : name;
}

}  // namespace

void TitlePanel::Awake() {
    if (Button* b = newGame.Get()) subscriptions_.push_back(b->onClick += [this] { OnClickNew(); });
    if (Button* b = continueGame.Get()) subscriptions_.push_back(b->onClick += [this] { OnClickCntinue(); });
    if (Button* b = confirmAccept.Get()) subscriptions_.push_back(b->onClick += [this] { NewGame(); });
    if (Button* b = confirmDecline.Get())
        subscriptions_.push_back(b->onClick += [this] {
            if (GameObject* dialog = confirm.Get()) dialog->SetActive(false);
        });
    if (Button* b = qifuButton.Get()) subscriptions_.push_back(b->onClick += [this] { ShowQIfu(); });
    if (Button* b = qifuTap.Get()) subscriptions_.push_back(b->onClick += [this] { ClickQifu(); });
}

void TitlePanel::Show() {
    gameObject().SetActive(true);
    showAudio.Play();
    GameManager* manager = GameManager::instance;
    if (Text* label = version.Get())
        label->text = (manager != nullptr ? ChannelNameShown(manager->channel) : std::string()) +
                      std::string(Platform::appVersion());
    // The profile file stands for the whole save; OnClickNew relies on this flag, so it is as
    // fresh as the last Show.
    haveSaveData = SaveManager::HasFile("actorMessage");
    if (Button* b = continueGame.Get()) {
        b->interactable = haveSaveData;
        // A disabled button reads as greyed out when a fading group carries it.
        if (FadingGroup* look = b->gameObject().GetComponent<FadingGroup>()) look->alpha = haveSaveData ? 1.0f : 0.45f;
    }
}

void TitlePanel::OnClickNew() {
    if (!haveSaveData) {
        NewGame();
        return;
    }
    if (GameObject* dialog = confirm.Get()) dialog->SetActive(true);
    clickAudio.Play();
}

void TitlePanel::NewGame() {
    // Both files go before the new level system is initialised, so Init cannot find the old
    // results.
    SaveManager::DeleteFile("Level");
    SaveManager::DeleteFile("actorMessage");
    GameManager* manager = GameManager::instance;
    if (manager != nullptr) {
        manager->levelSystem = std::make_unique<LevelSystem>();
        manager->levelSystem->Init();
    }
    if (GameObject* dialog = confirm.Get()) dialog->SetActive(false);
    Close();
    if (manager != nullptr) manager->StartGame(true);
    StatisticalSdkManager::OnEvent({"游戏完成度", "开始游戏"});
}

void TitlePanel::OnClickCntinue() {
    Close();
    if (GameManager* manager = GameManager::instance) manager->StartGame(false);
    clickAudio.Play();
}

void TitlePanel::Close() { gameObject().SetActive(false); }

void TitlePanel::ShowQIfu() {
    if (isQifu) {
        if (GameManager* manager = GameManager::instance) manager->ShowTips("被夫子祝福后,你感觉非常好");
        return;
    }
    // Set when the ceremony opens, not when the blessing is given, and not reset in this class:
    // later taps get the tip instead.
    isQifu = true;
    if (Animator* anim = animQifu.Get()) {
        // The animator's object is switched off after each blessing, so it has to be active before
        // Play.
        anim->gameObject().SetActive(true);
        anim->Play("祈福Show", 0, 0);
    }
}

void TitlePanel::ClickQifu() { qifuTask_ = StartTask(QifuIE(), "TitlePanel.ClickQifu"); }

Task<> TitlePanel::QifuIE() {
    Animator* anim = animQifu.Get();
    if (anim == nullptr) co_return;
    anim->Play("祈福", 0, 0);
    qifuAudio.Play();
    // The wait follows the clip's own length, so a longer or shorter animation needs no change
    // here.
    co_await WaitSeconds(Expand::GetClipLength(anim, "祈福"));
    // The handle is resolved again because the animator may have been destroyed during the wait.
    if (Animator* still = animQifu.Get()) still->gameObject().SetActive(false);
}

}  // namespace varunel
