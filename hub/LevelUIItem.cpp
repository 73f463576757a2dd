/*
 * Binds a level entry to the named children of a UI object and fills them from the level's saved
 * result. The constructor finds the parts and connects the click; it draws nothing, so the owner
 * calls RefreshLevelState for the first display and after each change. Level and host are looked
 * up at each use, and only the key is stored.
 */
#include "hub/LevelUIItem.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "levels/LevelItem.h"
#include "levels/LevelSystem.h"
#include "services/GameHost.h"
#include "services/lang/MutilangManager.h"

namespace varunel {

namespace {

// A null parent returns null without logging, so a missing outer "Score" gives one error and not
// two more for the children inside it.
GameObject* Part(GameObject* parent, const char* name, const GameObject& ui) {
    GameObject* part = parent != nullptr ? parent->Find(name) : nullptr;
    if (part == nullptr && parent != nullptr)
        Log::Error("LevelUIItem on " + ui.path() + ": " + parent->path() + " has no child \"" + name + "\"");
    return part;
}

Text* TextOf(GameObject* part, const GameObject& ui) {
    Text* text = part != nullptr ? part->GetComponent<Text>() : nullptr;
    // Logs only when the part exists; a missing part was already reported by Part.
    if (part != nullptr && text == nullptr) Log::Error("LevelUIItem on " + ui.path() + ": " + part->path() + " has no text");
    return text;
}

}  // namespace

LevelUIItem::LevelUIItem(GameObject& ui) : levelKey(ui.name()) {
    notDone = Part(&ui, "NotDone", ui);
    score = Part(&ui, "Score", ui);
    scoreText = TextOf(Part(score.Get(), "Score", ui), ui);
    percentText = TextOf(Part(score.Get(), "Percent", ui), ui);
    if (Button* button = ui.GetComponent<Button>()) onClick_ = button->onClick += [this] { OnClickButton(); };
    else Log::Error("LevelUIItem on " + ui.path() + ": the object has no button");
}

LevelItem* LevelUIItem::levelItem() const {
    GameHost* host = GameHost::Current();
    LevelSystem* levels = host != nullptr ? host->GetLevelSystem() : nullptr;
    return levels != nullptr ? levels->GetItemByName(levelKey) : nullptr;
}

void LevelUIItem::OnClickButton() {
    if (GameHost* host = GameHost::Current()) host->ChooseSubject(levelKey);
}

void LevelUIItem::RefreshLevelState() {
    const LevelItem* level = levelItem();
    isDone = level != nullptr && level->IsPass();
    if (GameObject* o = notDone.Get()) o->SetActive(!isDone);
    if (GameObject* o = score.Get()) o->SetActive(isDone);
    // Past this point level is not null, since isDone is true only for a level that was found.
    if (!isDone) return;
    const int best = level->saveData.score;
    if (Text* t = scoreText.Get()) t->text = MutilangManager::GetMuti("分数:x", {std::to_string(best)});
    GameHost* host = GameHost::Current();
    const float percent = host != nullptr ? host->GetPercent(levelKey, best) : 0;
    // The cast drops the fraction, so a percentile of 0.756 reads 75%. Without a running game it
    // reads 0%.
    if (Text* t = percentText.Get()) t->text = " 超越" + std::to_string(static_cast<int>(percent * 100)) + "%";
}

}  // namespace varunel
