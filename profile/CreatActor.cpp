#include "profile/CreatActor.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "save/SaveManager.h"
#include "services/ExpandRandom.h"
#include "services/ExpandScene.h"
#include "services/GameHost.h"

namespace varunel {

namespace {

constexpr const char* kNoNameTip = "你还没有输入名字";
constexpr const char* kAutoEasyTip = "因为你不是高中生了,已自动开起简单模式\n想挑战真正高考难度 可以手动关闭哦";
constexpr const char* kTooManyTip = "只能选三项";
constexpr const char* kTooFewTip = "必须选三科";
constexpr const char* kEndState = "creatActorEnd";

void ShowTip(const std::string& text) {
    if (GameHost* host = GameHost::Current()) {
        host->ShowTips(text);
    } else {
        Log::Warning("CreatActor: no game is running to show the tip \"" + text + "\"");
    }
}

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// The subject picture a toggle carries: the Image on the second child of its first child.
std::shared_ptr<Sprite> SubjectPictureOf(const Toggle& tog) {
    GameObject* first = tog.gameObject().GetChild(0);
    GameObject* second = first != nullptr ? first->GetChild(1) : nullptr;
    Image* picture = second != nullptr ? second->GetComponent<Image>() : nullptr;
    if (picture == nullptr) {
        Log::Error("CreatActor: subject toggle " + tog.gameObject().path() +
                   " has no Image on the second child of its first child; the card slot gets no picture");
        return nullptr;
    }
    return picture->sprite();
}

}  // namespace

void CreatActor::Awake() {
    if (Button* b = randomButton.Get()) subscriptions_.push_back(b->onClick += [this] { OnClickRandom(); });
    if (Button* b = confirmNameButton.Get()) subscriptions_.push_back(b->onClick += [this] { OnClickComfirmName(); });
    if (Button* b = confirmSubjectButton.Get()) subscriptions_.push_back(b->onClick += [this] { OnClickSetSubject(); });
    if (Toggle* t = childModeToggle.Get())
        subscriptions_.push_back(t->onValueChanged += [this](bool on) { OnChildModeChange(on); });
}

void CreatActor::Show(std::function<void()> onDone) {
    gameObject().SetActive(true);
    callBack.Clear();
    if (onDone) doneSubscription_ = callBack += std::move(onDone);
    message = SaveManager::LoadObject<ActorMessage>(kActorMessageFile, kActorMessageKey).value_or(ActorMessage{});

    // Every toggle goes off before our handler is on it, so switching off reports nothing to us. Handlers
    // of an earlier Show are taken off first, and the set restarts with the toggles.
    DetachSubjectHandlers();
    selectedLevelNames.Clear();
    for (const Handle<Toggle>& handle : tog_Subjects) {
        Toggle* tog = handle.Get();
        if (tog == nullptr) continue;
        tog->SetIsOn(false);
        subjectHandlers_.push_back(tog->onValueChanged += [this, handle](bool isOn) {
            if (Toggle* t = handle.Get()) OnClickSubject(*t, t->gameObject().name(), isOn);
        });
    }

    SetName();
    if (IDCard* card = idCard.Get()) card->Init();
}

void CreatActor::SetName() {
    isSetNameing = true;
    SetShown(setWenliObject, false);
    SetShown(setNameObject, true);
    if (IDCard* card = idCard.Get()) {
        if (Text* line = card->nameText.Get()) line->gameObject().SetActive(false);
    }
}

void CreatActor::OnClickRandom() {
    InputField* field = nameField.Get();
    if (field == nullptr) {
        Log::Error("CreatActor on " + gameObject().path() + ": nameField is not set, no name to fill in");
        return;
    }
    field->SetText(Expand::GetRandom(randomName, false));
}

void CreatActor::OnClickComfirmName() {
    if (!isSetNameing) return;
    const InputField* field = nameField.Get();
    if (field == nullptr || field->text().empty()) {
        ShowTip(kNoNameTip);
        return;
    }
    if (!message) message = ActorMessage{};
    message->name = field->text();

    audio.Play();
    isSetNameing = false;
    isSetWenliing = true;
    SetShown(setNameObject, false);
    SetShown(setWenliObject, true);
    if (IDCard* card = idCard.Get()) {
        if (Text* line = card->nameText.Get()) line->gameObject().SetActive(true);
    }

    SaveMessage();
    RedrawCard();

    if (message->useType != 1) {
        ShowTip(kAutoEasyTip);
        // The toggle is switched on without notifying, then easy mode is applied here, so it is applied
        // exactly once whether or not the toggle was already on (switching it with notification would run
        // OnChildModeChange through our listener only when it was off).
        if (Toggle* t = childModeToggle.Get()) t->SetIsOnWithoutNotify(true);
        OnChildModeChange(true);
    }
}

void CreatActor::OnChildModeChange(bool toggle) {
    if (!message) return;
    message->isChildMode = toggle;
    SaveMessage();
    RedrawCard();
    if (toggle)
        selectChild.Play();
    else
        notselectChild.Play();
}

void CreatActor::OnClickSubject(Toggle& tog, const std::string& levelName, bool isOn) {
    if (selectedLevelNames.Contains(levelName)) {
        selectedLevelNames.Remove(levelName);
        if (IDCard* card = idCard.Get()) card->OnRemoveSubject(levelName);
    } else {
        selectedLevelNames.Add(levelName);
        if (IDCard* card = idCard.Get()) card->OnAddSubject(levelName, SubjectPictureOf(tog));
    }
    if (isOn && selectedLevelNames.size() > 3) {
        tog.SetIsOn(false);  // runs this handler again, which removes the subject
        ShowTip(kTooManyTip);
    }
}

void CreatActor::OnClickSetSubject() {
    const std::size_t n = selectedLevelNames.size();
    if (n < 3) {
        ShowTip(kTooFewTip);
        return;
    }
    if (n > 3) {
        ShowTip(kTooManyTip);
        return;
    }
    if (!isSetWenliing || !message) return;
    message->selectedLevelName = selectedLevelNames.Elements();
    SaveMessage();
    audio.Play();
    isSetWenliing = false;
    RedrawCard();
    RunTask(EndIE(), "CreatActor.EndIE");
}

Task<> CreatActor::EndIE() {
    if (Animator* a = anim.Get()) a->Play(kEndState);
    SetShown(setWenliObject, false);
    // Real time: the closing must finish even while the game's time scale is 0.
    co_await WaitRealSeconds(Expand::GetClipLength(anim.Get(), kEndState));
    gameObject().SetActive(false);
    callBack.Invoke();
}

void CreatActor::SaveMessage() const {
    if (!message) return;
    try {
        SaveManager::SaveObject(kActorMessageFile, kActorMessageKey, *message);
    } catch (const JsonWriteError&) {
        // The save manager has logged it and kept the previous profile; the panel carries on.
    }
}

void CreatActor::RedrawCard() {
    if (IDCard* card = idCard.Get()) card->Set();
}

void CreatActor::DetachSubjectHandlers() { subjectHandlers_.clear(); }

}  // namespace varunel
