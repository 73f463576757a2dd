#pragma once
// The persisted result of one level, stored in save file "Level" under the level's name.

#include <tuple>

#include "engine/json/JsonMapper.h"

namespace varunel {

struct LevelSaveData {
    int score = 0;        // best score among passing plays; never decreases
    bool isPass = false;  // passed at least once; never returns to false
    int playCount = 0;    // number of recorded level ends, passed or not

    static constexpr auto Members() {
        return std::tuple{JsonMember{"score", &LevelSaveData::score}, JsonMember{"isPass", &LevelSaveData::isPass},
                          JsonMember{"playCount", &LevelSaveData::playCount}};
    }
    bool operator==(const LevelSaveData&) const = default;
};

}  // namespace varunel
