/*
 * Runs the dialogue box as a typewriter over a queue whose front is the line on screen. Show
 * queues and resets, Update feeds PrintStep while both flags are set, and End drops the front
 * line, then restarts through Show or closes. Opening and closing go through the tween's finish
 * callbacks when there is a tween, so printing begins once the box has opened and OnFinish comes
 * after it has closed.
 */
#include "game/TextDialogue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Utf8.h"

namespace varunel {

void TextDialogue::Awake() {
    if (Button* b = boxButton.Get()) subscriptions_.push_back(b->onClick += [this] { OnClick(); });
    if (GameObject* skip = skipButton.Get())
        if (Button* b = skip->GetComponent<Button>()) subscriptions_.push_back(b->onClick += [this] { OnClickSkip(); });
}

void TextDialogue::Show(const std::string* message) {
    // The tween listeners are added once, since Show runs again for each queued line.
    if (!isInit) {
        isInit = true;
        if (TweenPlayer* player = tp.Get()) {
            subscriptions_.push_back(player->onFinishForward += [this] { isPrinting = true; });
            subscriptions_.push_back(player->onFinishBackward += [this] { Closed(); });
        }
    }
    isShowing = true;
    currentWordIndex = 0;
    if (message != nullptr) messages.push_back(*message);
    if (messages.empty()) {
        End();
        return;
    }
    // With the timer at 0, the next positive frame time takes it below zero and the first step
    // prints without a delay.
    timer = 0;
    if (Text* t = text.Get()) t->text.clear();
    if (gameObject().activeSelf()) {
        isPrinting = true;
    } else {
        gameObject().SetActive(true);
        if (TweenPlayer* player = tp.Get()) player->Play(TweenDirection::Forward, 0);
        else isPrinting = true;  // no tween to wait for: print at once
    }
    wordTime = normalTime;
}

void TextDialogue::Update() {
    if (isShowing && isPrinting) PrintStep(Time::deltaTime());
}

void TextDialogue::PrintStep(float deltaTime) {
    timer -= deltaTime;
    if (timer >= 0) return;
    timer = wordTime;
    if (messages.empty()) {
        isPrinting = false;
        return;
    }
    const std::u32string line = DecodeUtf8(messages.front());
    // The index counts code points, and the unprinted tail stays in the text under a transparent
    // colour, so the line keeps its full content for layout. "ab" draws with 0, 1 and 2 visible
    // characters; the fourth step finds index 3 and stops.
    if (currentWordIndex <= static_cast<int>(line.size())) {
        const std::u32string_view view(line);
        const auto split = static_cast<std::size_t>(currentWordIndex);
        if (Text* t = text.Get())
            t->text = EncodeUtf8(view.substr(0, split)) + alphaCodeStart + EncodeUtf8(view.substr(split)) + alphaCodeEnd;
        currentWordIndex += 1;
        textAudio.Play();
    } else {
        isPrinting = false;
    }
}

void TextDialogue::OnClick() {
    if (isPrinting) {
        SkipPrintAnim();
    } else if (isShowing) {
        End();
    }
}

void TextDialogue::SkipPrintAnim() {
    // Makes the next step due at once; the faster pace lasts until Show restores normalTime.
    timer = 0;
    wordTime = skipTime;
}

void TextDialogue::End() {
    if (!messages.empty()) messages.erase(messages.begin());
    if (!messages.empty()) {
        Show(nullptr);
        return;
    }
    PlayHide();
}

void TextDialogue::OnClickSkip() {
    messages.clear();
    isPrinting = false;
    PlayHide();
}

void TextDialogue::PlayHide() {
    if (TweenPlayer* player = tp.Get()) player->PlayBackward();
    else Closed();  // no tween to wait for
}

void TextDialogue::Closed() {
    isShowing = false;
    isPrinting = false;
    // The box is inactive before OnFinish fires, so a listener that calls Show again gets the
    // opening tween.
    gameObject().SetActive(false);
    OnFinish.Invoke();
}

}  // namespace varunel
