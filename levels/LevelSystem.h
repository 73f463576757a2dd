#pragma once
// Every exam subject is a level. The level system builds the levels from the level data, gives each its
// saved result from file "Level", links each level to the levels that follow it and keeps the total of best
// scores. The game manager owns one, made and initialised at start-up and replaced on a new game.
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/json/Json.h"
#include "levels/LevelConfig.h"
#include "levels/LevelItem.h"

namespace varunel {

class LevelSystem {
public:
    // Levels by name, in the order of the level data.
    using LevelDic = nlohmann::ordered_map<std::string, std::unique_ptr<LevelItem>>;

    static constexpr const char* saveFileName = "Level";

    LevelSystem() = default;
    // Items point back at their system, so it stays where it was made.
    LevelSystem(const LevelSystem&) = delete;
    LevelSystem& operator=(const LevelSystem&) = delete;

    // Start-up and new game, after SaveManager::Init: builds the levels from the running game's level data
    // text. Without a running game it logs an error and the system stays empty.
    void Init();
    // The same over a given text (tests, tools). Replaces any levels built before; subscribers of
    // OnLevelPass stay. Bad data logs one error and leaves the system empty.
    void Init(std::string_view levelDataText);

    // Null for a name the level data does not define.
    LevelItem* GetItemByName(const std::string& name) const;
    // Sums every level's best score into totleLevelScore; LevelEnd calls it, so callers rarely need to.
    void RefreshTotleLevelScore();

    LevelDic levelDic;
    std::vector<LevelConfig> allLevelConfig;
    int totleLevelScore = 0;
    // Invoked after every recorded level end, passed or not.
    VoidNullFunction OnLevelPass;
};

// The system LevelEnd and GetPreLevel act on: the running game's current one, else `fallback`.
LevelSystem& CurrentLevelSystem(LevelSystem& fallback);

}  // namespace varunel
