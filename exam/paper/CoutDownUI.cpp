/*
 * Counts down on unscaled time: Show resets the timer and starts the entrance, and Update redraws
 * the number, starts the exit near the end and finally hides the panel.
 */
#include "exam/paper/CoutDownUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace varunel {

namespace {
constexpr const char* kMessage = "发放考卷中...";
constexpr float kSeconds = 2.999f;
}  // namespace

void CoutDownUI::Show(LevelItem& /*levelItem*/) {
    gameObject().SetActive(true);
    if (TweenPlayer* entrance = tp.Get()) entrance->Play(TweenDirection::Forward, 0);
    if (Text* caption = message.Get()) caption->text = kMessage;
    timer = kSeconds;
}

void CoutDownUI::Update() {
    timer -= Time::unscaledDeltaTime();
    // The cast truncates, so 2.5 shows 3 and 0.4 shows 1; starting just under 3 keeps a 4 from
    // appearing.
    const std::string shown = std::to_string(static_cast<int>(timer) + 1);
    if (Text* number = timeText.Get()) {
        if (number->text != shown) {
            audioObject.Play();
            if (TweenPlayer* pop = numberTp.Get()) pop->Play(TweenDirection::Forward, 0);
        }
        number->text = shown;
    }
    TweenPlayer* entrance = tp.Get();
    // The direction test keeps the exit from restarting on each frame once it plays backward.
    if (entrance != nullptr && timer < entrance->duration && entrance->direction() == TweenDirection::Forward) {
        entrance->Play(TweenDirection::Backward, 0);
        enter.Play();
        audioObject.Play();
    }
    if (timer < 0) {
        gameObject().SetActive(false);
        Time::SetTimeScale(1);
    }
}

}  // namespace varunel
