#pragma once
// The dialogue box: prints queued lines one character at a time, speeds up on a tap while printing,
// advances on a tap once a line is shown, and can be skipped. Opening and closing are the show/hide tween
// played forward and back; `OnFinish` fires when the box has closed.

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "services/audio/AudioObject.h"

namespace varunel {

class TextDialogue : public Behaviour {
public:
    // ---- set by the scene
    float normalTime = 0.05f;  // seconds between two printed characters
    float skipTime = 0.01f;    // the same after a tap during printing
    Handle<Text> text;
    Handle<TweenPlayer> tp;
    Handle<GameObject> skipButton;
    AudioObject textAudio;
    // The tap area of the box (OnClick) and the button on `skipButton` (OnClickSkip).
    Handle<Button> boxButton;

    // ---- state
    bool isShowing = false;
    bool isPrinting = false;
    std::string alphaCodeStart = "<color=#00000000>";
    std::string alphaCodeEnd = "</color>";
    float wordTime = 0;
    std::vector<std::string> messages;
    int currentWordIndex = 0;
    VoidNullFunction OnFinish;
    bool isInit = false;
    float timer = 0;

    // Queues `message` (nothing when null) and starts or restarts printing the first queued line.
    void Show(const std::string* message);
    void Show(const std::string& message) { Show(&message); }
    // A tap on the box: faster printing while printing, otherwise the next line.
    void OnClick();
    // Drops every line and closes the box.
    void OnClickSkip();
    void SkipPrintAnim();
    // Finishes the current line: the next one prints, or the box closes.
    void End();

    // One printing step (the per-frame rule, exposed for tests that step by hand).
    void PrintStep(float deltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    void PlayHide();
    // The hide tween is back at its start: the box is closed.
    void Closed();

    std::vector<Subscription> subscriptions_;  // button and tween listeners, gone with the panel
};

}  // namespace varunel
