#pragma once
// The character creation panel. The game manager opens it with Show(callBack) after the opening story; the
// player types or draws a name and confirms (name step), then ticks exactly three of the six electives and
// confirms (elective step). Every confirmed change is saved into the student profile at once and the ID card
// redraws from the save. Closing plays "creatActorEnd", waits its length in real time, hides the panel and
// invokes callBack.
//
// Scene fields are the members below with their own names, plus "randomButton", "confirmNameButton" and
// "confirmSubjectButton" (optional buttons wired to OnClickRandom, OnClickComfirmName and OnClickSetSubject
// in Awake). The easy-mode toggle calls OnChildModeChange from Awake on; each subject toggle calls
// OnClickSubject from Show on. Each subject toggle's object is named with its level name, and the picture of
// the subject is the Image on the second child of its first child.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "profile/ActorMessage.h"
#include "profile/IDCard.h"
#include "profile/SlotOrderedSet.h"
#include "services/audio/AudioObject.h"

namespace varunel {

class CreatActor : public Behaviour {
public:
    // ---- scene fields
    Handle<IDCard> idCard;
    Handle<GameObject> setNameObject;   // the name step
    Handle<GameObject> setWenliObject;  // the elective step
    AudioObject audio;                  // confirm sound
    AudioObject selectChild;            // easy mode switched on
    AudioObject notselectChild;         // easy mode switched off
    Handle<Toggle> childModeToggle;
    std::vector<Handle<Toggle>> tog_Subjects;
    Handle<InputField> nameField;
    std::vector<std::string> randomName = {"狗蛋", "阿大", "来福", "大牛", "铁柱", "铁锤",
                                           "柱子", "大头", "虎子", "大毛", "小明", "小红"};
    Handle<Animator> anim;  // plays the closing state "creatActorEnd"
    Handle<Button> randomButton;
    Handle<Button> confirmNameButton;
    Handle<Button> confirmSubjectButton;

    // ---- state
    VoidNullFunction callBack;               // invoked once creation is complete
    std::optional<ActorMessage> message;     // the profile being built; none before Show
    bool isSetNameing = false;               // the name step is open
    bool isSetWenliing = false;              // the elective step is open
    SlotOrderedSet selectedLevelNames;       // the ticked electives, in the order they go into the profile

    // ---- operations
    // Opens the panel at the name step with the saved profile (or a new one) and every subject unticked.
    void Show(std::function<void()> onDone);
    // Opens the name step and hides the card's name line; Show calls it.
    void SetName();
    // Puts a random name from randomName into nameField (true random source).
    void OnClickRandom();
    // Takes the typed name (blanks count; empty is refused with a tip), saves, opens the elective step and
    // switches easy mode on for anyone whose opening-story answer was not 1.
    void OnClickComfirmName();
    // Saves easy mode on or off, redraws the card and plays the matching sound; nothing before Show.
    void OnChildModeChange(bool toggle);
    // A subject toggle changed: flips the subject's membership whatever isOn says; a fourth subject ticked
    // is switched off again (which runs this once more and removes it) with the tip "只能选三项".
    void OnClickSubject(Toggle& tog, const std::string& levelName, bool isOn);
    // Confirms exactly three electives (tips otherwise), saves them in the set's order and starts EndIE.
    void OnClickSetSubject();
    // The closing sequence: the animation, a real-time wait of its clip length, then hide and callBack.
    Task<> EndIE();

protected:
    void Awake() override;

private:
    void SaveMessage() const;
    void RedrawCard();
    void DetachSubjectHandlers();

    Subscription doneSubscription_;             // Show's `onDone` on callBack
    std::vector<Subscription> subscriptions_;   // button and easy-mode toggle listeners, gone with the panel
    std::vector<Subscription> subjectHandlers_; // attached by Show; a second Show replaces them
};

}  // namespace varunel
