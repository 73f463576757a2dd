/*
 * Drives the widget demo screen. Awake subscribes to the widgets, builds the list and draws the
 * labels once; Start does the same for the subject toggles. After that each event calls a Show
 * method, which reads the current state back from the widget or counter and rewrites its label.
 * Handles that point at nothing are skipped.
 */
#include "app/gallery/GalleryScreen.h"

#include <cmath>
#include <string>

#include "app/gallery/Typewriter.h"
#include "engine/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Text.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace varunel {

namespace {

// The faded card stays faintly visible instead of vanishing.
constexpr float kFadedAlpha = 0.15f;
constexpr float kFadeSeconds = 0.3f;

void SetText(const Handle<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace

void GalleryScreen::Awake() {
    if (Button* b = clickButton.Get()) {
        subscriptions_.push_back(b->onClick += [this] {
            ++clicks_;
            ShowClicks();
        });
    }
    if (Button* b = replayButton.Get()) {
        subscriptions_.push_back(b->onClick += [this] {
            // The typewriter is looked up at click time, not captured, so a click after it has
            // gone does nothing.
            if (Typewriter* t = typewriter.Get()) t->Play();
        });
    }
    if (Toggle* t = muteToggle.Get()) subscriptions_.push_back(t->onValueChanged += [this](bool) { ShowMute(); });
    if (Slider* s = volume.Get()) subscriptions_.push_back(s->onValueChanged += [this](float) { ShowVolume(); });
    if (InputField* f = nameField.Get()) subscriptions_.push_back(f->onValueChanged += [this](const std::string&) { ShowGreeting(); });
    if (Button* b = fadeButton.Get()) subscriptions_.push_back(b->onClick += [this] { ToggleFade(); });
    FillList();
    // Change events report later changes only, so the labels are drawn once here to match the
    // starting values.
    ShowClicks();
    ShowMute();
    ShowVolume();
    ShowGreeting();
}

// The toggles join their group as they are enabled, after this object's Awake.
void GalleryScreen::Start() {
    if (ToggleGroup* group = subjects.Get()) {
        for (Toggle* t : group->toggles()) subscriptions_.push_back(t->onValueChanged += [this](bool on) {
            // A toggle going off is ignored; the one going on redraws the label.
            if (on) ShowSubject();
        });
    }
    ShowSubject();
}

void GalleryScreen::FillList() {
    GameObject* content = listContent.Get();
    // Without a parent or a prefab path the list stays empty.
    if (content == nullptr || itemPrefab.empty()) return;
    for (int i = 1; i <= itemCount; ++i) {
        GameObject* item = Instantiate(itemPrefab.path, content);
        // Stops at the first failure, since the same path would fail again; items already made
        // stay.
        if (item == nullptr) return;  // the loader logged why
        item->SetName("Item" + std::to_string(i));
        if (Text* label = item->GetComponentInChildren<Text>(true)) {
            label->text = "第 " + std::to_string(i) + " 项 · Item " + std::to_string(i);
        }
    }
}

void GalleryScreen::ShowClicks() {
    SetText(clickLabel, clicks_ == 0 ? "还没点过" : "点了 " + std::to_string(clicks_) + " 次");
}

void GalleryScreen::ShowSubject() {
    const ToggleGroup* group = subjects.Get();
    if (group == nullptr) return;
    const std::vector<Toggle*> on = group->ActiveToggles();
    // The subject's name is the text found on the toggle itself, so the label follows the scene.
    // With no toggle on, or no text, the fallback word is shown.
    const Text* name = on.empty() ? nullptr : on.front()->gameObject().GetComponentInChildren<Text>(true);
    SetText(subjectLabel, "选中：" + (name != nullptr ? name->text : std::string("无")));
}

void GalleryScreen::ShowMute() {
    if (const Toggle* t = muteToggle.Get()) SetText(muteLabel, t->isOn() ? "静音：开" : "静音：关");
}

void GalleryScreen::ShowVolume() {
    if (const Slider* s = volume.Get()) {
        // Rounded to the nearest whole number, so 49.6 shows as 50, where a plain cast would give
        // 49.
        SetText(volumeLabel, "音量 " + std::to_string(static_cast<int>(std::lround(s->value()))));
    }
}

void GalleryScreen::ShowGreeting() {
    const InputField* f = nameField.Get();
    if (f == nullptr) return;
    SetText(greeting, f->text().empty() ? "你好，陌生人" : "你好，" + f->text() + "！");
}

void GalleryScreen::ToggleFade() {
    FadingGroup* card = fadeCard.Get();
    if (card == nullptr) return;
    faded_ = !faded_;
    // The running fade is stopped first, or a quick second press would leave two tweens pulling
    // the same alpha in opposite directions.
    fadeTween_.Kill();
    fadeTween_ = Tween::Fade(*card, faded_ ? kFadedAlpha : 1.0f, kFadeSeconds).SetEase(faded_ ? Ease::InQuad : Ease::OutQuad);
    // The button names what the next press will do, so it offers a fade in while the card is
    // faded.
    SetText(fadeButtonLabel, faded_ ? "淡入" : "淡出");
}

}  // namespace varunel
