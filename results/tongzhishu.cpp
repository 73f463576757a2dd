/*
 * Fills the admission letter and keeps its salutation in step with the toggle. Set stores the
 * message, writes the texts and subscribes HideName to the toggle; HideName rewrites only the
 * salutation, from the stored message.
 */
#include "results/tongzhishu.h"

#include "engine/core/GameObject.h"
#include "results/ResultsText.h"
#include "services/lang/MutilangManager.h"

namespace varunel {

std::string tongzhishu::Salutation(const std::string& name, bool hidden) {
    return hidden ? MutilangManager::GetMuti("results_letterAnonymous") : ResultsText::Format("results_letterNamed", name);
}

void tongzhishu::Set(const ActorMessage& message, const std::string& dx, const std::string& zy) {
    // Stored first because HideName, called below and later by the toggle, reads the name from it.
    actorMessage = message;
    if (Text* t = daxueming.Get()) t->text = ResultsText::ShownName(dx);
    HideName();
    if (Text* t = zhuanye.Get()) t->text = ResultsText::Format("results_letterMajor", ResultsText::ShownName(zy));
    if (Text* t = time.Get()) t->text = ResultsText::TodayLongDate();
    if (GameObject* mark = childMode.Get()) mark->SetActive(actorMessage.isChildMode);
    if (Toggle* t = toggle.Get()) toggleChanged_ = t->onValueChanged += [this](bool) { HideName(); };
}

void tongzhishu::HideName() {
    const Toggle* t = toggle.Get();
    // Without a toggle the named form is used; a message without a name gives Salutation an empty
    // string.
    if (Text* label = ketao.Get()) label->text = Salutation(actorMessage.name.value_or(""), t != nullptr && t->isOn());
}

}  // namespace varunel
