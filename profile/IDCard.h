#pragma once
// The student's ID card: the name line, the pictures of the chosen electives in three slots and the
// easy-mode mark. Shown on the character creation panel, where it follows the choices as they are made
// (OnAddSubject / OnRemoveSubject), and on the exam desk, where Set draws it from the saved profile.
//
// Scene fields: nameText, childMode, slotParentTrans (its first three children are slots 0..2, each with an
// Image), subjectSps (the six elective pictures as asset paths, in the order of kSubjectOrder), subjects.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/scene/AssetPath.h"
#include "engine/ui/Text.h"

namespace varunel {

class GameObject;
class Sprite;

class IDCard : public Behaviour {
public:
    // The electives in the order of subjectSps.
    static constexpr std::array<std::string_view, 6> kSubjectOrder = {"物理", "化学", "生物", "政治", "历史", "地理"};
    static constexpr int kSlotCount = 3;

    Handle<Text> nameText;
    Handle<GameObject> childMode;
    Handle<GameObject> slotParentTrans;
    std::vector<AssetPath> subjectSps;
    // The level name placed in each slot while choosing; an entry stays when its slot is hidden again.
    std::vector<std::string> subjects = std::vector<std::string>(kSlotCount);

    // Hides the three slots (character creation, before choosing starts).
    void Init();
    // Redraws the card from the saved profile, so save before calling. Slots past the number of chosen
    // electives are left as they are; an entry that is not one of the six keeps its slot's picture.
    void Set();
    // Puts `levelName` with picture `sp` into the first hidden slot; nothing when all three are shown.
    void OnAddSubject(const std::string& levelName, std::shared_ptr<Sprite> sp);
    // Hides the first slot whose subjects entry is `levelName`; nothing when none is.
    void OnRemoveSubject(const std::string& levelName);

    // Slot `index` (0..2), or null (with an error line) when the container has no such child.
    GameObject* Slot(int index) const;
    // The decoded picture of subjectSps[index], loaded on first use and kept.
    std::shared_ptr<Sprite> SubjectSprite(std::size_t index);

private:
    void SetSlotPicture(GameObject& slot, std::shared_ptr<Sprite> sp) const;

    struct LoadedSprite {
        AssetPath path;
        std::shared_ptr<Sprite> sprite;
    };
    std::vector<LoadedSprite> loaded_;  // by subjectSps index; reloaded when the path there changed
};

}  // namespace varunel
