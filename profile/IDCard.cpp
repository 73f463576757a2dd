/*
 * Draws the student's card in two ways: from the saved profile in one pass, or slot by slot while
 * electives are being ticked. Whether a slot's object is active is the only record of it being
 * taken, so both ways share the same three scene objects. Pictures reach a slot through one
 * helper, and the decoded sprites used by the saved-profile path are cached by elective index.
 * Missing scene parts are logged and skipped, so a badly wired card draws partly.
 */
#include "profile/IDCard.h"

#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "profile/ActorMessage.h"
#include "save/SaveManager.h"

namespace varunel {

// Hiding is what frees a slot for OnAddSubject; the pictures and the subjects entries stay as they
// were.
void IDCard::Init() {
    for (int i = 0; i < kSlotCount; ++i)
        if (GameObject* slot = Slot(i)) slot->SetActive(false);
}

// Reads only the save and leaves subjects alone, so the names recorded by OnAddSubject are neither
// used nor updated here.
void IDCard::Set() {
    const std::optional<ActorMessage> profile = SaveManager::LoadObject<ActorMessage>(kActorMessageFile, kActorMessageKey);
    if (!profile) {
        Log::Error("IDCard on " + gameObject().path() + ": no student profile is saved, the card is not drawn");
        return;
    }
    if (Text* label = nameText.Get()) label->text = profile->name.value_or("");
    const std::vector<std::string>& chosen = profile->selectedLevelName;
    if (chosen.size() > kSlotCount) {
        Log::Warning("IDCard on " + gameObject().path() + ": the profile lists " + std::to_string(chosen.size()) +
                     " electives; the card shows the first " + std::to_string(kSlotCount));
    }
    // The bound keeps an overlong profile inside the card: five saved electives still touch only
    // slots 0 to 2.
    for (std::size_t i = 0; i < std::min<std::size_t>(chosen.size(), kSlotCount); ++i) {
        GameObject* slot = Slot(static_cast<int>(i));
        if (slot == nullptr) break;
        // The position in kSubjectOrder doubles as the index into subjectSps, so the two lists
        // must keep the same order; 政治 gives 3 and so the fourth picture.
        const auto subject = std::find(kSubjectOrder.begin(), kSubjectOrder.end(), chosen[i]);
        if (subject != kSubjectOrder.end())
            SetSlotPicture(*slot, SubjectSprite(static_cast<std::size_t>(subject - kSubjectOrder.begin())));
        slot->SetActive(true);
    }
    if (GameObject* mark = childMode.Get()) mark->SetActive(profile->isChildMode);
}

void IDCard::OnAddSubject(const std::string& levelName, std::shared_ptr<Sprite> sp) {
    for (int i = 0; i < kSlotCount; ++i) {
        GameObject* slot = Slot(i);
        if (slot == nullptr) return;
        if (slot->activeSelf()) continue;
        // subjects can be set by the scene and may arrive shorter than three; growing it here
        // makes the write below valid and keeps existing entries.
        if (subjects.size() < kSlotCount) subjects.resize(kSlotCount);
        subjects[static_cast<std::size_t>(i)] = levelName;
        SetSlotPicture(*slot, std::move(sp));
        slot->SetActive(true);
        return;
    }
}

// Entries of hidden slots linger, yet the first match is the shown one when slots are filled by
// OnAddSubject without repeats, because it takes the lowest hidden slot. Example: 物理 and 化学 fill
// slots 0 and 1, both are removed, then 化学 returns into slot 0; entry 1 still says 化学, but the
// search stops at 0.
void IDCard::OnRemoveSubject(const std::string& levelName) {
    const std::size_t n = std::min<std::size_t>(subjects.size(), kSlotCount);
    for (std::size_t i = 0; i < n; ++i) {
        if (subjects[i] != levelName) continue;
        if (GameObject* slot = Slot(static_cast<int>(i))) slot->SetActive(false);
        return;
    }
}

GameObject* IDCard::Slot(int index) const {
    GameObject* parent = slotParentTrans.Get();
    if (parent == nullptr) {
        Log::Error("IDCard on " + gameObject().path() + ": slotParentTrans is not set");
        return nullptr;
    }
    GameObject* slot = parent->GetChild(static_cast<std::size_t>(index));
    if (slot == nullptr) {
        Log::Error("IDCard on " + gameObject().path() + ": " + parent->path() + " has no slot " + std::to_string(index) +
                   " (it needs " + std::to_string(kSlotCount) + " children)");
    }
    return slot;
}

std::shared_ptr<Sprite> IDCard::SubjectSprite(std::size_t index) {
    if (index >= subjectSps.size()) {
        Log::Error("IDCard on " + gameObject().path() + ": subjectSps has no picture " + std::to_string(index) +
                   " (it lists " + std::to_string(subjectSps.size()) + " of 6)");
        return nullptr;
    }
    if (loaded_.size() < subjectSps.size()) loaded_.resize(subjectSps.size());
    LoadedSprite& entry = loaded_[index];
    // A null sprite counts as not loaded, so an entry that produced no picture is tried again on
    // each call.
    if (!entry.sprite || entry.path != subjectSps[index]) {
        entry.path = subjectSps[index];
        entry.sprite = entry.path.empty() ? nullptr : Sprite::FromFile(entry.path.FullPath());
    }
    return entry.sprite;
}

void IDCard::SetSlotPicture(GameObject& slot, std::shared_ptr<Sprite> sp) const {
    Image* picture = slot.GetComponent<Image>();
    if (picture == nullptr) {
        Log::Error("IDCard on " + gameObject().path() + ": slot " + slot.path() + " has no Image for its picture");
        return;
    }
    picture->SetSprite(std::move(sp));
}

}  // namespace varunel
