// The guessing aids on the exam desk: the aid panel, using an aid and the video refill.
#include "engine/base/Log.h"
#include "engine/tween/Tween.h"
#include "exam/paper/CheatAids.h"
#include "exam/paper/ExaminationPanel.h"
#include "platform/ad/ADManager.h"
#include "services/ExpandScene.h"
#include "services/GameHost.h"

namespace varunel {

namespace {

constexpr const char* kNoneLeftTip = "该道具数量不足,点击下方播放广告增加数量";
constexpr const char* kNoVideoTip = "广告还没准备好";
constexpr float kPanelFade = 0.2f;
constexpr int kDiceFromVideo = 5;
constexpr int kSticksFromVideo = 3;

void ShowTip(const std::string& text) {
    if (GameHost* host = GameHost::Current()) host->ShowTips(text);
    else Log::Warning("ExaminationPanel: no game is running to show the tip \"" + text + "\"");
}

// Guards the index into kAids. Callers then use the same index on cheatCount without another
// check, so cheatCount must have an entry for every aid.
bool ValidAid(int index) { return index >= 0 && static_cast<std::size_t>(index) < cheat::kAids.size(); }

}  // namespace

std::string ExaminationPanel::GetOptions(int i) { return cheat::GetOptions(i); }

void ExaminationPanel::RefreshCheatCount() {
    // Stops at the shorter list, so a label without a count keeps the text it has.
    for (std::size_t i = 0; i < cheatCountTexts.size() && i < cheatCount.size(); ++i) {
        if (Text* t = cheatCountTexts[i].Get()) t->text = cheat::CountText(cheatCount[i]);
    }
}

void ExaminationPanel::OnClickCheat(int index) {
    // An empty paper is turned away because the reveal at the end reads the question at the
    // current page.
    if (!ValidAid(index) || timus.empty()) return;
    selectCheat = index;
    if (FadingGroup* panel = cheatPanel.Get()) {
        panel->gameObject().SetActive(true);
        panel->alpha = 0;
        Tween::Fade(*panel, 1, kPanelFade);
    }
    for (std::size_t i = 0; i < cheatPanelIcons.size(); ++i) {
        if (GameObject* icon = cheatPanelIcons[i].Get()) icon->SetActive(static_cast<int>(i) == index);
    }
    const cheat::Aid& aid = cheat::kAids[static_cast<std::size_t>(index)];
    if (Text* t = cheatPanelCount.Get()) t->text = cheat::CountText(cheatCount[static_cast<std::size_t>(index)]);
    if (Text* t = cheatPanelName.Get()) t->text = aid.name;
    if (Text* t = cheatPanelProbability.Get()) t->text = "蒙对概率:" + std::to_string(aid.chance) + "%";
    // The reveal is rolled on opening and kept in cheatRsoult until UseCheatIe writes its letter.
    // Opening an aid again rolls again, even for the same question.
    cheatRsoult = cheat::Reveal(timus[static_cast<std::size_t>(page)]->order, aid.chance);
}

void ExaminationPanel::OnClickUseCheat() {
    if (!ValidAid(selectCheat)) return;
    if (cheatCount[static_cast<std::size_t>(selectCheat)] <= 0) {
        ShowTip(kNoneLeftTip);
        return;
    }
    // Only a use that passed the count check reaches this total, and the profile is saved before
    // the animation task starts. The aid's own count goes down in UseCheatIe.
    actorMessage.useCheatCount += 1;
    SaveProfile();
    RunTask(UseCheatIe(), "ExaminationPanel.UseCheatIe");
}

// Settles everything that counts before the animation: the letter is written into the labels and
// the reduced count is saved first. Leaving during the wait therefore gives no aid back.
Task<> ExaminationPanel::UseCheatIe() {
    const auto aid = static_cast<std::size_t>(selectCheat);
    if (FadingGroup* panel = cheatPanel.Get()) panel->gameObject().SetActive(false);
    for (const Handle<Text>& label : reshoultOnAnimText) {
        if (Text* t = label.Get()) t->text = GetOptions(cheatRsoult);
    }
    cheatCount[aid] -= 1;
    cheat::SaveCounts(cheatCount);
    RefreshCheatCount();

    // The animators, state names and sounds are separate scene lists, so each is checked against
    // its own length.
    Animator* animator = aid < cheatPanelanims.size() ? cheatPanelanims[aid].Get() : nullptr;
    const std::string state = aid < cheatPanelanimNames.size() ? cheatPanelanimNames[aid] : std::string{};
    if (animator == nullptr) co_return;
    animator->gameObject().SetActive(true);
    animator->Play(state, 0, 0);
    if (aid < cheatAudios.size()) cheatAudios[aid].Play();
    // The animator may be destroyed during the wait, so a handle is kept and resolved again
    // afterwards. Past the wait only locals are used, not the panel's members.
    const Handle<Animator> shown = animator;
    co_await WaitSeconds(Expand::GetClipLength(animator, state));
    if (Animator* a = shown.Get()) a->gameObject().SetActive(false);
}

void ExaminationPanel::OnClickCheatAd() {
    GameHost* host = GameHost::Current();
    ADManager* ads = host != nullptr ? host->GetADManager() : nullptr;
    if (ads == nullptr || !ads->CanPlayVideo()) {
        ShowTip(kNoVideoTip);
        return;
    }
    // The callback can run after this panel is gone, so it captures a handle by value instead of
    // the raw pointer.
    const Handle<ExaminationPanel> self = this;
    ads->PlayVideoAd([self](bool /*success*/) {
        ExaminationPanel* panel = self.Get();
        if (panel == nullptr) return;  // the scene was reloaded meanwhile
        // Every finished video pays out, whatever the network says of it.
        panel->cheatCount[1] += kDiceFromVideo;
        // Aid 0 gets nothing from a video: counts of 0, 2, 0 become 0, 7, 3.
        panel->cheatCount[2] += kSticksFromVideo;
        cheat::SaveCounts(panel->cheatCount);
        panel->RefreshCheatCount();
        // RefreshCheatCount writes only the desk labels, so the count of the aid last opened is
        // updated here.
        if (Text* t = panel->cheatPanelCount.Get())
            t->text = cheat::CountText(panel->cheatCount[static_cast<std::size_t>(panel->selectCheat)]);
    });
}

}  // namespace varunel
