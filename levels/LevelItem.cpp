/*
 * Holds the rules for one level's result: how a finished play changes and stores the record, and
 * when the level is open. Recording goes through LevelEnd, which updates the record, reports it,
 * saves it and then notifies the level system; the unlock checks read that system's total and the
 * prerequisite's record.
 */
#include "levels/LevelItem.h"

#include <algorithm>
#include <utility>

#include "engine/json/Json.h"
#include "engine/json/JsonMapper.h"
#include "levels/LevelSystem.h"
#include "platform/analytics/StatisticalSdkManager.h"
#include "save/SaveManager.h"
#include "services/lang/MutilangManager.h"

namespace varunel {

LevelItem::LevelItem(LevelSystem& system, LevelConfig levelConfig)
    : levelSystem(&system), config(std::move(levelConfig)) {}

void LevelItem::LevelEnd(bool isPass, int score) {
    ++saveData.playCount;
    if (isPass) {
        saveData.isPass = true;
        // A passing 3 after a best of 4 keeps 4; a failed play leaves the score alone and only
        // raises the count.
        saveData.score = std::max(saveData.score, score);
    }
    StatisticalSdkManager::EndLevel(config.levelName);
    StatisticalSdkManager::SetScore(config.levelName, score);
    // Stored as SaveObject would store it: a JSON string holding the record's text.
    SaveManager::Save(LevelSystem::saveFileName, config.levelName, Json(JsonMapper::ToText(saveData)));

    // The item's own system may no longer be the running game's, so the total and the event go to
    // the current one. The total is refreshed first, so listeners see the new sum.
    LevelSystem& current = CurrentLevelSystem(*levelSystem);
    current.RefreshTotleLevelScore();
    current.OnLevelPass.Invoke();
}

bool LevelItem::IsPass() const { return saveData.isPass; }

bool LevelItem::IsUnlock() const {
    if (levelSystem->totleLevelScore < config.unlockLevelScore) return false;
    if (config.preLevel.empty()) return true;
    const LevelItem* pre = levelSystem->GetItemByName(config.preLevel);
    return pre != nullptr && pre->IsPass();
}

std::string LevelItem::GetNotUnlockReasonString() const {
    // Tests in the same order as IsUnlock, so a level short of score gets the score text even when
    // its prerequisite is also unpassed.
    if (levelSystem->totleLevelScore < config.unlockLevelScore)
        return MutilangManager::GetMuti("未达到要求分数", {std::to_string(config.unlockLevelScore)});
    if (config.preLevel.empty()) return "NULL";
    const LevelItem* pre = levelSystem->GetItemByName(config.preLevel);
    return MutilangManager::GetMuti("通过前置关卡解锁", {pre != nullptr ? pre->GetLevelName() : config.preLevel});
}

LevelItem* LevelItem::GetPreLevel() const {
    if (config.preLevel.empty()) return nullptr;
    return CurrentLevelSystem(*levelSystem).GetItemByName(config.preLevel);
}

std::string LevelItem::GetLevelName() const { return MutilangManager::GetMuti("LevelName_" + config.levelName); }

}  // namespace varunel
