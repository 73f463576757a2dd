#pragma once
// The gallery's one screen: wires its widgets to the labels that show what they do (the scene file places
// and references them; listeners are code). Clicking the counter button updates its label, the replay
// button restarts the typewriter line, the subject toggles name the chosen subject, the mute toggle and
// the volume slider describe their state, the name field greets, the fade button fades its card out and
// back in, and the scroll list is filled with numbered items from a prefab when the screen first wakes.

#include <string>

#include "app/gallery/Typewriter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/AssetPath.h"
#include "engine/ui/Text.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace varunel {

class GalleryScreen : public Behaviour {
public:
    Handle<Button> clickButton;
    Handle<Text> clickLabel;
    Handle<Button> replayButton;
    Handle<Typewriter> typewriter;
    Handle<ToggleGroup> subjects;
    Handle<Text> subjectLabel;
    Handle<Toggle> muteToggle;
    Handle<Text> muteLabel;
    Handle<Slider> volume;
    Handle<Text> volumeLabel;
    Handle<InputField> nameField;
    Handle<Text> greeting;
    Handle<Button> fadeButton;
    Handle<Text> fadeButtonLabel;
    Handle<FadingGroup> fadeCard;
    Handle<GameObject> listContent;
    AssetPath itemPrefab;
    int itemCount = 20;

    int clicks() const { return clicks_; }
    // True while the card is faded out (or fading out).
    bool cardFaded() const { return faded_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void FillList();
    void ShowClicks();
    void ShowSubject();
    void ShowMute();
    void ShowVolume();
    void ShowGreeting();
    void ToggleFade();

    int clicks_ = 0;
    bool faded_ = false;
    TweenHandle fadeTween_;
    std::vector<Subscription> subscriptions_;  // the widgets' listeners, gone with the screen
};

}  // namespace varunel
