#pragma once
// One row of the level data: a level's name, what unlocks it, and fields carried for content tools.

#include <string>
#include <tuple>

#include "engine/json/JsonMapper.h"

namespace varunel {

struct LevelConfig {
    std::string levelName;       // unique; the key every screen and the "Level" save file use
    std::string preLevel;        // the level that must be passed first; empty for none
    int unlockLevelScore = 0;    // total of best scores needed before the level opens
    int levelType = 0;           // carried, not read by the game
    std::string unlockTask;      // carried, not read by the game
    std::string levelAssetPath;  // a mini-game screen for the level; carried, not read by the game

    static constexpr auto Members() {
        return std::tuple{JsonMember{"levelName", &LevelConfig::levelName},
                          JsonMember{"preLevel", &LevelConfig::preLevel},
                          JsonMember{"unlockLevelScore", &LevelConfig::unlockLevelScore},
                          JsonMember{"levelType", &LevelConfig::levelType},
                          JsonMember{"unlockTask", &LevelConfig::unlockTask},
                          JsonMember{"levelAssetPath", &LevelConfig::levelAssetPath}};
    }
    bool operator==(const LevelConfig&) const = default;
};

}  // namespace varunel
