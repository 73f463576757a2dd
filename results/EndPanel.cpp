/*
 * Turns the saved subject choices and best scores into marks, a total, a university and a major,
 * then feeds them to the animated sheet, the letter, the brag text and the result card. Show
 * computes the results up front and stores them in the panel. The reveal steps and the button
 * handlers read that state later, so they have no results to give before Show has run. A button,
 * label or animator absent from the layout is generally skipped while the rest goes on.
 */
#include "results/EndPanel.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/io/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "levels/LevelItem.h"
#include "levels/LevelSystem.h"
#include "platform/ad/ADManager.h"
#include "results/Admission.h"
#include "results/AnswerReview.h"
#include "results/ResultsText.h"
#include "save/SaveManager.h"
#include "services/ExpandRandom.h"
#include "services/ExpandScene.h"
#include "services/GameHost.h"
#include "services/lang/MutilangManager.h"

namespace varunel {
namespace {

// An unassigned button is skipped, so a layout may omit some; the subscription made for a present
// one is kept in the panel's list.
void Wire(std::vector<Subscription>& subscriptions, Handle<Button>& button, std::function<void()> action) {
    if (Button* b = button.Get()) subscriptions.push_back(b->onClick += std::move(action));
}

// Each newline becomes one space, so the length stays the same and two newlines in a row leave two
// spaces.
std::string OneLine(const std::string& text) {
    std::string out = text;
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

}  // namespace

void EndPanel::Awake() {
    Wire(subscriptions_, chengjiNextButton, [this] { OnClickNextButton(); });
    Wire(subscriptions_, copyButton, [this] { CopyText(); });
    Wire(subscriptions_, shareButton, [this] { OnClickShare(); });
    Wire(subscriptions_, screenshotButton, [this] { ScreenShot(); });
    Wire(subscriptions_, formButton, [this] { OnClickForm(); });
    Wire(subscriptions_, storeButton, [this] { OnClickStore(); });
    Wire(subscriptions_, moreGameButton, [this] { OnClickMoreGame(); });
    Wire(subscriptions_, backButton, [this] { OnClickBack(); });
    Wire(subscriptions_, reviewButton, [this] { OnClickReview(); });
}

void EndPanel::ShowObjectOf(Animator* anim, bool shown) {
    if (anim != nullptr) anim->gameObject().SetActive(shown);
}

void EndPanel::Show() {
    gameObject().SetActive(true);
    ShowObjectOf(tongzhishuAnim.Get(), false);
    ShowObjectOf(buttonAnim.Get(), false);
    if (AnswerReview* review = answerReview.Get()) review->gameObject().SetActive(false);

    // Six entries each, so positions 0 to 5 can be indexed directly below. Full marks start at 0
    // and stay there for an elective whose subject is not recognised.
    scores.assign(6, 0.0f);
    scoreReal.assign(6, 0);
    totleScoreReal.assign(6, 0);
    message = SaveManager::LoadObject<ActorMessage>(kActorMessageFile, kActorMessageKey).value_or(ActorMessage{});

    GameHost* host = GameHost::Current();
    LevelSystem* levels = host != nullptr ? host->GetLevelSystem() : nullptr;
    // A level that cannot be found is logged and returned as null; later code then gives it a
    // score of 0 and an empty name instead of stopping.
    const auto item = [levels](const std::string& name) -> LevelItem* {
        LevelItem* found = levels != nullptr ? levels->GetItemByName(name) : nullptr;
        if (found == nullptr) Log::Error("EndPanel: no level \"" + name + "\" to show");
        return found;
    };
    for (std::size_t i = 0; i < 3; ++i) {
        levelItems[i] = item(Admission::levelKey[i]);
        totleScoreReal[i] = Admission::TotleScore[i];
    }
    liCount = 0;
    // Positions 3 to 5 are the chosen subjects, so position 4 reads choice 1. A list with fewer
    // than three choices gives an empty name for the rest.
    for (std::size_t i = 3; i < 6; ++i) {
        const std::size_t e = i - 3;
        const std::string name = e < message.selectedLevelName.size() ? message.selectedLevelName[e] : std::string();
        levelItems[i] = item(name);
        const int k = Admission::SubjectPosition(name);
        // Subject positions 0 to 2 belong to the fixed subjects, so only 3 and up set an icon and
        // full marks. With k = 7 at i = 4, icon 4 takes the sprite of picture 7 and the full marks
        // are TotleScore[7], even if either picture is absent.
        if (k >= 3) {
            Image* icon = i < levelIcons.size() ? levelIcons[i].Get() : nullptr;
            const Image* picture = static_cast<std::size_t>(k) < kemuIcon.size() ? kemuIcon[k].Get() : nullptr;
            if (icon != nullptr && picture != nullptr) icon->SetSprite(picture->sprite());
            totleScoreReal[i] = Admission::TotleScore[static_cast<std::size_t>(k)];
        }
        // Counts the science subjects among the three choices, 0 to 3; both the university and the
        // major depend on it.
        if (Admission::IsScience(name)) ++liCount;
    }
    for (std::size_t j = 0; j < 6 && j < levelNames.size(); ++j) {
        if (Text* label = levelNames[j].Get()) label->text = levelItems[j] != nullptr ? levelItems[j]->GetLevelName() : "";
    }
    // Kept as a float so the division below does not truncate: a best score of 4 with 5 questions
    // gives 0.8. Without a host, 5 is assumed.
    const float tiCount = static_cast<float>(host != nullptr ? host->TiCount() : 5);
    for (std::size_t j = 0; j < 6; ++j) {
        const int best = levelItems[j] != nullptr ? levelItems[j]->saveData.score : 0;
        scores[j] = static_cast<float>(best) / tiCount;
        scoreReal[j] = Admission::Marks(scores[j], totleScoreReal[j]);
    }
    for (Handle<Text>& t : scoreTexts) {
        if (Text* label = t.Get()) label->text.clear();
    }
    // Adds up the whole-number marks, not the fractions, so the total equals the sum of the six
    // lines the player sees.
    totleScore = 0;
    for (int marks : scoreReal) totleScore += marks;

    // A new zeroed array for each showing, so nothing revealed earlier remains; without animation
    // the chart keeps this very array.
    scoresForShow = std::make_shared<std::vector<float>>(6, 0.0f);
    if (RadarMap* chart = radarMap.Get()) chart->SetData(scoresForShow, false);

    // The step increments before it reads, so -1 makes the first one step 0. Scores, marks, names
    // and the chart array must be ready by now, because that step uses them.
    messageIndex = -1;
    revealTask = StartTask(ShowNextLevelMessage(), "EndPanel.ShowNextLevelMessage");

    // GetDaxue reads the total and the science count from the panel, so it must follow the loops
    // above. The letter is filled here, well before step 7 shows it.
    daxue = GetDaxue();
    zhuanye = GetZhuanYe(scores);
    if (varunel::tongzhishu* letter = tongzhishu.Get()) letter->Set(message, daxue, zhuanye);
    if (Text* envelope = xinfengText.Get()) envelope->text = ResultsText::Format("results_envelope", message.name.value_or(""));

    if (host != nullptr) {
        if (ADManager* ads = host->GetADManager()) ads->HideBanner();
    }
    bgmAudio.Play();
}

void EndPanel::SetNextInteractable(bool interactable) {
    if (Button* next = chengjiNextButton.Get()) next->interactable = interactable;
}

// Shrinks the text to 0.8 and grows it back to full size in 0.5 s, slightly overshooting because
// of OutBack. That is shorter than the 0.8 s wait that follows each use.
void EndPanel::Pop(Text& text) {
    RectTransform& rect = text.rectTransform();
    rect.localScale = {0.8f, 0.8f, 1};
    Tween::Scale(rect, 1.0f, 0.5f).SetEase(Ease::OutBack);
}

Task<> EndPanel::ShowNextLevelMessage() {
    if (Animator* sheet = chengjiAnim.Get()) sheet->Play("成绩1", 0, 0);
    // Advanced before any wait, so each run of the task claims exactly one step, and the local
    // copy fixes which one.
    messageIndex += 1;
    const int m = messageIndex;
    if (m <= 5) {
        // The button is greyed out only during subject steps. Steps 6 and 7 leave it enabled and
        // rely on the running-task test in OnClickNextButton.
        SetNextInteractable(false);
        showAudio.Play();
        (*scoresForShow)[static_cast<std::size_t>(m)] = scores[static_cast<std::size_t>(m)];
        if (RadarMap* chart = radarMap.Get()) chart->SetData(scoresForShow, true);
        if (static_cast<std::size_t>(m) < scoreTexts.size()) {
            if (Text* line = scoreTexts[static_cast<std::size_t>(m)].Get()) {
                const Text* name = static_cast<std::size_t>(m) < levelNames.size() ? levelNames[static_cast<std::size_t>(m)].Get() : nullptr;
                // The name comes from the label Show filled; marks of 80 out of 100 read as the
                // name followed by ": 80/100".
                line->text = (name != nullptr ? name->text : std::string()) + ": " + std::to_string(scoreReal[static_cast<std::size_t>(m)]) +
                             "/" + std::to_string(totleScoreReal[static_cast<std::size_t>(m)]);
                Pop(*line);
            }
        }
        co_await WaitSeconds(0.8f);
        SetNextInteractable(true);
    } else if (m == 6) {
        if (scoreTexts.size() > 6) {
            if (Text* line = scoreTexts[6].Get()) {
                line->text = ResultsText::Format("results_total", std::to_string(totleScore));
                Pop(*line);
            }
        }
        showAudio.Play();
        co_await WaitSeconds(0.8f);
    } else if (m == 7) {
        if (Animator* sheet = chengjiAnim.Get()) sheet->Play("成绩2", 0, 0);
        // Waits out the sheet's closing clip so the letter does not appear over it; the letter's
        // own clip is waited for in the same way before the buttons come in.
        co_await WaitSeconds(Expand::GetClipLength(chengjiAnim.Get(), "成绩2"));
        if (Animator* letter = tongzhishuAnim.Get()) {
            // The object was hidden by Show, so it is activated before its animation is played.
            letter->gameObject().SetActive(true);
            letter->Play("录取通知书", 0, 0);
        }
        co_await WaitSeconds(Expand::GetClipLength(tongzhishuAnim.Get(), "录取通知书"));
        if (Animator* buttons = buttonAnim.Get()) {
            buttons->gameObject().SetActive(true);
            buttons->Play("shareButton", 0, 0);
        }
    }
}

void EndPanel::OnClickNextButton() {
    // Two steps at once would both move messageIndex and overlap their animations, so a press
    // during a step is dropped, not queued.
    if (revealTask.IsRunning()) return;
    revealTask = StartTask(ShowNextLevelMessage(), "EndPanel.ShowNextLevelMessage");
}

std::string EndPanel::GetDaxue() const { return Admission::GetDaxue(totleScore, liCount); }

// Fits the list to exactly six values: a shorter one is padded with zeros, so four fractions leave
// the last two at 0, and extra ones are ignored.
std::string EndPanel::GetZhuanYe(const std::vector<float>& fractions) const {
    std::array<float, 6> s{};
    std::copy_n(fractions.begin(), std::min<std::size_t>(6, fractions.size()), s.begin());
    return Admission::GetZhuanYe(s, liCount);
}

std::string EndPanel::GetText() const {
    const GameHost* host = GameHost::Current();
    // Drawn anew on each call, so the copied text and the shared text can carry different
    // challenges.
    const std::string challenge = Expand::GetRandom(Admission::challengeLines, false);
    return Admission::BragText(totleScore, daxue, zhuanye, challenge, host != nullptr ? host->ChannelShopLink() : "");
}

void EndPanel::CopyText() {
    Platform::SetClipboardText(GetText());
    if (GameHost* host = GameHost::Current()) host->ShowTips(MutilangManager::GetMuti("results_copied"));
}

void EndPanel::OnClickShare() {
    if (GameHost* host = GameHost::Current()) host->ShareText(GetText(), "分享你的傲人属性!");
}

void EndPanel::ScreenShot() {
    const std::string folder = Paths::PersistentDataPath().string();
    const std::string screen = folder + "/test.png";
    const std::string card = folder + "/result_card.png";
    // Both images are attempted before the host is looked up, so they can be written even when
    // there is nobody to show the tip. The file names are fixed, so each capture uses the same two
    // paths.
    const bool screenSaved = Platform::CaptureScreenshot(screen);
    const bool cardSaved = ResultCard::Render(CardData(), card);
    GameHost* host = GameHost::Current();
    if (host == nullptr) return;
    // One success is enough for the saved message; the failure tip needs both to fail.
    if (screenSaved || cardSaved) host->ShowTips(ResultsText::Format("results_screenshotSaved", folder));
    else host->ShowTips(MutilangManager::GetMuti("results_screenshotFailed"));
}

void EndPanel::OnClickForm() {
    if (const GameHost* host = GameHost::Current()) Platform::OpenUrl(host->ChannelForumLink());
}

void EndPanel::OnClickStore() {
    if (const GameHost* host = GameHost::Current()) Platform::OpenUrl(host->ChannelShopLink());
}

void EndPanel::OnClickMoreGame() {
    if (GameHost* host = GameHost::Current()) host->OpenAppRecommendList();
}

void EndPanel::OnClickBack() {
    bgmAudio.Stop();
    if (GameHost* host = GameHost::Current()) host->RestartGame();
}

void EndPanel::OnClickReview() {
    if (AnswerReview* review = answerReview.Get()) {
        std::vector<std::string> subjects;
        // Levels that were not found are left out, so the review may get fewer than six. It
        // receives the configured names, not the display names from GetLevelName.
        for (LevelItem* level : levelItems) {
            if (level != nullptr) subjects.push_back(level->config.levelName);
        }
        review->Show(subjects);
    }
}

ResultCardData EndPanel::CardData() const {
    ResultCardData data;
    const varunel::tongzhishu* letter = tongzhishu.Get();
    // True only when the letter exists, has a toggle and that toggle is on; otherwise the
    // salutation is built with false.
    const bool hidden = letter != nullptr && letter->toggle.Get() != nullptr && letter->toggle.Get()->isOn();
    data.addressee = OneLine(varunel::tongzhishu::Salutation(message.name.value_or(""), hidden));
    data.total = totleScore;
    data.daxue = daxue;
    data.zhuanye = zhuanye;
    // Before Show has run, scores is empty and the levels are null, so the card gets zeros and
    // empty subject names.
    for (std::size_t j = 0; j < 6; ++j) {
        data.scores[j] = j < scores.size() ? scores[j] : 0.0f;
        data.subjects[j] = levelItems[j] != nullptr ? levelItems[j]->GetLevelName() : "";
    }
    data.date = ResultsText::TodayLongDate();
    return data;
}

}  // namespace varunel
