/*
 * Keeps one entry of the level list in step with the saved result of the level its object is named
 * after. Init connects the button and the level system's result event, then draws once; later
 * results redraw through the same refresh, and a tap goes to the owning screen with the entry's
 * id.
 */
#include "hub/LevelSelectItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "hub/LevelSelect.h"
#include "levels/LevelSystem.h"
#include "services/lang/MutilangManager.h"

namespace varunel {

void LevelSelectItem::Init(LevelSelect& owner) {
    if (Button* b = button.Get()) onClick_ = b->onClick += [this] { OnClick(); };
    owner_ = &owner;
    if (LevelSystem* levels = LevelSelect::Levels()) onLevelPass_ = levels->OnLevelPass += [this] { RefreshLevelUIItem(); };
    RefreshLevelUIItem();
}

// The downcast holds because Init alone sets owner_, and it takes a LevelSelect.
LevelSelect* LevelSelectItem::levelSelect() const { return static_cast<LevelSelect*>(owner_.Get()); }

void LevelSelectItem::OnClick() {
    if (LevelSelect* screen = levelSelect()) screen->OnClickButton(id);
}

void LevelSelectItem::RefreshLevelUIItem() {
    LevelSystem* levels = LevelSelect::Levels();
    const LevelItem* level = levels != nullptr ? levels->GetItemByName(gameObject().name()) : nullptr;
    GameObject* mark = doneMark.Get();
    if (mark == nullptr) return;
    mark->SetActive(level != nullptr && level->IsPass());
    GameObject* line = mark->Find("Text");
    Text* verdict = line != nullptr ? line->GetComponent<Text>() : nullptr;
    // An unknown level is given the verdict for 0, unseen because the mark was switched off above.
    if (verdict != nullptr) verdict->text = Verdict(level != nullptr ? level->saveData.score : 0);
}

std::string LevelSelectItem::Verdict(int bestScore) {
    if (bestScore <= 2) return MutilangManager::GetMuti("ui_verdictLow");
    if (bestScore == 3) return MutilangManager::GetMuti("ui_verdictMid");
    return MutilangManager::GetMuti("ui_verdictHigh");
}

}  // namespace varunel
