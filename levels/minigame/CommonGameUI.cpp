/*
 * Shows a mini-game's running values and, at the end, records the score and plays the result
 * panel. Init ties the display to one level object and must come before the refresh calls, which
 * read life, time and score from it. ShowEndPanel starts a task that saves the result, sets the
 * panel's starting pose, animates the tower to the player's percentile and then brings in the OK
 * button. That button destroys the current level and leaves it, while the close button only tells
 * the level object it is done.
 */
#include "levels/minigame/CommonGameUI.h"

#include <charconv>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/LevelItem.h"
#include "levels/minigame/LevelObject.h"
#include "services/GameHost.h"
#include "services/lang/MutilangManager.h"

namespace varunel {
namespace {

constexpr Color kGreen{0x2E / 255.0f, 0x9E / 255.0f, 0x5B / 255.0f, 1};  // leaf
constexpr Color kRed{0xC8 / 255.0f, 0x10 / 255.0f, 0x2E / 255.0f, 1};    // seal red

// 3 as "3", 2.5 as "2.5": the shortest text that reads back as the same number.
std::string ShortestDecimal(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the string is cut at the end pointer it returns.
    return std::string(buffer, result.ptr);
}

std::string HalfUp(float seconds) { return std::to_string(static_cast<int>(seconds + 0.5f)); }

void SetText(const Handle<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->text = value;
}

// The change label: green "+n" for a gain, red "n" otherwise; then the display flashes in that colour.
void ShowChange(const Handle<Text>& jumpText, const Handle<TweenPlayer>& flash, int count) {
    // A change of 0 falls on the red side and shows as "0"; a negative count brings its own minus
    // sign.
    const Color colour = count > 0 ? kGreen : kRed;
    if (Text* t = jumpText.Get()) {
        t->text = count > 0 ? "+" + std::to_string(count) : std::to_string(count);
        t->color = colour;
    }
    if (TweenPlayer* player = flash.Get()) {
        if (TweenTrack* track = player->FindTrack(TweenProperty::Color)) {
            // Only the hue is replaced; the track keeps its own alpha, so the strength of the
            // flash stays as set up.
            track->toColor = {colour.r, colour.g, colour.b, track->toColor.a};
        }
        player->Play(TweenDirection::Forward, 0);
    }
}

// A display is the object holding its value text (its label, icon and flash beside it).
void ShowDisplay(const Handle<Text>& value, bool shown) {
    Text* text = value.Get();
    // The parent is switched, not the text, so that the label and icon go with it. A text without
    // a parent is left as it is.
    GameObject* display = text != nullptr ? text->gameObject().parent() : nullptr;
    if (display != nullptr) display->SetActive(shown);
}

}  // namespace

// The bounds are exclusive: 86 gets the first text, while 85 falls to the second and 30 to the
// last.
const char* CommonGameUI::TipFor(int p) {
    if (p > 85) return "天纵之才";
    if (p > 60) return "你很有天赋";
    if (p > 30) return "普通也是一种幸福";
    return "每个人都有不擅长的事情";
}

void CommonGameUI::Awake() {
    if (Button* b = closeButton.Get()) subscriptions_.push_back(b->onClick += [this] { OnClickClose(); });
    // okButton is a handle to the object, which the end panel resizes, so its Button component has
    // to be looked up here.
    if (GameObject* ok = okButton.Get()) {
        if (Button* b = ok->GetComponent<Button>()) subscriptions_.push_back(b->onClick += [this] { OnClickOKButton(); });
    }
}

LevelObject* CommonGameUI::levelObject() const { return static_cast<LevelObject*>(levelObject_.Get()); }

void CommonGameUI::Init(LevelObject& lo) {
    // Set first, because RefreshLife below reads the life value through it.
    levelObject_ = &lo;
    ShowDisplay(timeText, lo.timeLimit > 0);
    ShowDisplay(lifeText, lo.lifeMax > 0);
    SetText(scoreText, "0");
    // Stops and rewinds the end panel before hiding it, so a panel left open by an earlier level
    // starts again from its first frame.
    if (TweenPlayer* end = showEndPanelTP.Get()) {
        end->Stop();
        end->SetNormalisedTime(0);
        end->gameObject().SetActive(false);
    }
    // Zero damage writes the life value without playing the hit animation.
    RefreshLife(0);
    gameObject().SetAsLastSibling();
}

void CommonGameUI::RefreshLife(int damage) {
    if (LevelObject* lo = levelObject()) SetText(lifeText, ShortestDecimal(lo->life));
    if (damage > 0) {
        if (TweenPlayer* p = lifeTp.Get()) p->Play(TweenDirection::Forward, 0);
    }
}

void CommonGameUI::RefreshTime() {
    if (LevelObject* lo = levelObject()) SetText(timeText, HalfUp(lo->time));
}

void CommonGameUI::AddTime(int count) {
    RefreshTime();
    ShowChange(timeJumpText, timeTP, count);
}

void CommonGameUI::AddScore(int count) {
    // The total comes from the level object and count only fills the change label, so the level
    // must update its score before this call.
    if (LevelObject* lo = levelObject()) SetText(scoreText, std::to_string(lo->score));
    ShowChange(scoreJumpText, scoreTP, count);
}

void CommonGameUI::ShowEndPanel() { RunTask(ShowEndPanelIE(), "CommonGameUI.ShowEndPanelIE"); }

Task<> CommonGameUI::ShowEndPanelIE() {
    LevelObject* lo = levelObject();
    if (lo == nullptr) co_return;
    // The level object is read only before the first wait. Later steps use the copied score, p and
    // handles resolved again, so they do not depend on it still existing.
    const int score = lo->score;
    if (TweenPlayer* end = showEndPanelTP.Get()) {
        end->gameObject().SetActive(true);
        end->PlayForward();
    }
    int p = 0;
    if (LevelItem* item = lo->levelItem) {
        // Reaching the end panel counts as a pass whatever the score. The percentile below is for
        // this play's score, not the saved best, and p stays 0 without a level item or a running
        // game.
        item->LevelEnd(true, score);
        if (GameHost* host = GameHost::Current()) p = static_cast<int>(host->GetPercent(item->config.levelName, score) * 100);
    } else {
        Log::Error("CommonGameUI: the level has no subject to record its score under");
    }
    SetText(scoreTextEndPanel, MutilangManager::GetMuti("分数:x", {std::to_string(score)}));
    if (Text* line = downPercent.Get()) {
        line->text = MutilangManager::GetMuti("超越x%人类", {std::to_string(p)});
        line->color = Color::Clear();
    }
    // The button is flattened to zero height and grows to 100 in the last step, so it takes no
    // space while the tower moves.
    if (GameObject* ok = okButton.Get()) ok->rectTransform().sizeDelta.y = 0;
    // The starting pose is set before the pause, so the values of an earlier result are not seen
    // during it.
    if (GameObject* moving = towerTrans.Get()) moving->rectTransform().anchoredPosition = {0, TowerHeight(0)};
    if (GameObject* t = tower.Get()) t->rectTransform().localScale = {2, 2, t->rectTransform().localScale.z};
    const Color low = towerColor.empty() ? Color::White() : towerColor.front();
    // With fewer than two colours both ends are equal, and the tint below leaves the tower's
    // colour unchanged.
    const Color high = towerColor.size() < 2 ? low : towerColor[1];
    if (Image* image = towerImage.Get()) image->color = low;
    SetText(towerPercent, "0%");
    co_await WaitRealSeconds(0.4);

    if (Image* image = towerImage.Get()) {
        // The target lies p percent of the way between the two colours: a p of 75 ends three
        // quarters of the way to the high one.
        Tween::Tint(*image, Color::Lerp(low, high, static_cast<float>(p) / 100.0f), towerAnimTime)
            .SetEase(Ease::OutQuad)
            .SetIgnoreTimeScale();
    }
    if (GameObject* moving = towerTrans.Get()) {
        Tween::AnchorPos(moving->rectTransform(), {0, TowerHeight(p)}, towerAnimTime).SetIgnoreTimeScale();
    }
    if (Text* counter = towerPercent.Get()) {
        // Game time is frozen by now, so the counter runs in real time like the rest of the panel.
        Tween::Float(counter, 0, static_cast<float>(p), towerAnimTime, [text = Handle<Text>(counter)](float v) {
            if (Text* t = text.Get()) t->text = std::to_string(static_cast<int>(v)) + "%";
        }).SetEase(Ease::Linear).SetIgnoreTimeScale();
    }
    endAudio.Play();
    // Waits as long as the tower tweens run, so the tip, the percentile line and the button appear
    // after the tower has arrived.
    co_await WaitRealSeconds(towerAnimTime);

    if (GameHost* host = GameHost::Current()) host->ShowTips(TipFor(p));
    // The line was made transparent earlier but already holds its text, so tinting it to opaque
    // black fades it in.
    if (Text* line = downPercent.Get()) Tween::Tint(*line, Color{0, 0, 0, 1}, 0.3f).SetIgnoreTimeScale();
    if (GameObject* ok = okButton.Get()) {
        RectTransform& rect = ok->rectTransform();
        Tween::Size(rect, {rect.sizeDelta.x, 100}, 0.3f).SetIgnoreTimeScale();
    }
}

void CommonGameUI::OnClickOKButton() {
    if (TweenPlayer* closing = levelEndTween.Get()) closing->PlayForward();
    okAudio.Play();
    GameHost* host = GameHost::Current();
    if (host == nullptr) return;
    // The level is taken from the host and not from the stored handle, so whatever the host holds
    // as current is destroyed before ExitLevel is called.
    if (Behaviour* level = host->GetCurrentLevel()) Destroy(&level->gameObject());
    host->ExitLevel();
}

void CommonGameUI::OnClickClose() {
    if (LevelObject* lo = levelObject()) lo->OnDone();
}

}  // namespace varunel
