#pragma once
// Reads the level data text: a JSON array of objects whose members are named as LevelConfig's fields.

#include <string_view>
#include <vector>

#include "levels/LevelConfig.h"

namespace varunel {

// The rows in data order; a missing member leaves its field empty or 0, unknown members are ignored.
// The data is authored, so any fault makes the whole table unusable: text that is not JSON or not an
// array, a row that is not an object, a member of the wrong kind, a missing or empty levelName, or a name
// used twice. Then one error line names the fault (and the row index) and the result is empty.
std::vector<LevelConfig> ReadLevelData(std::string_view text);

}  // namespace varunel
