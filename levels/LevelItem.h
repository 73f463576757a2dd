#pragma once
// The runtime state of one level: its row of the level data, its persisted result and the levels it opens.
// Made and owned by a LevelSystem; a pointer to an item is valid as long as that system lives (a new game
// replaces the system, and with it every item).

#include <string>
#include <vector>

#include "levels/LevelConfig.h"
#include "levels/LevelSaveData.h"

namespace varunel {

class LevelSystem;

class LevelItem {
public:
    LevelItem(LevelSystem& system, LevelConfig levelConfig);
    LevelItem(const LevelItem&) = delete;
    LevelItem& operator=(const LevelItem&) = delete;

    // The exam paper and mini-game call this once per finished play. Counts the play, keeps the best passing
    // score, rewrites the "Level" save file at once, then refreshes the total of the game manager's current
    // level system and fires its OnLevelPass (passed or not).
    void LevelEnd(bool isPass, int score);

    bool IsPass() const;
    // Enough total score, and the prerequisite (looked up in this item's own system) passed. A preLevel that
    // names no level keeps the level locked: the data promises a prerequisite that can never be passed.
    bool IsUnlock() const;
    // Meant for a level IsUnlock reports locked: the localised "未达到要求分数" with the needed score when the
    // total is short, else "NULL" without a prerequisite, else "通过前置关卡解锁" with the prerequisite's
    // display name (the raw preLevel text when it names no level). An unlocked level with a prerequisite
    // still gets the last text.
    std::string GetNotUnlockReasonString() const;
    // The prerequisite in the game manager's current level system (this item's own system when no game is
    // running); null when preLevel is empty or names no level there.
    LevelItem* GetPreLevel() const;
    // The display name: the localised text of "LevelName_" + levelName.
    std::string GetLevelName() const;

    LevelSystem* levelSystem;
    LevelConfig config;
    LevelSaveData saveData;              // a zero record until the level is first played
    std::vector<LevelItem*> nextLevels;  // levels whose preLevel names this one, in data order
};

}  // namespace varunel
