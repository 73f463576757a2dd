/*
 * Loads and saves the aid counts and decides which option position an aid points at. Counts are
 * repaired on loading, so callers get one number for each entry of kAids; nothing is written back
 * until SaveCounts is called.
 */
#include "exam/paper/CheatAids.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/json/JsonWriter.h"
#include "save/SaveManager.h"
#include "services/ExpandRandom.h"
#include "services/RandomGenerator.h"

namespace varunel::cheat {

namespace {
int PositionOf(const std::vector<int>& order, int value) {
    const auto it = std::find(order.begin(), order.end(), value);
    return it == order.end() ? 0 : static_cast<int>(it - order.begin());
}
}  // namespace

std::vector<int> LoadCounts() {
    std::vector<int> counts = SaveManager::LoadObject<std::vector<int>>(kSaveFile, kSaveKey).value_or(std::vector<int>{1, 1, 1});
    if (counts.size() != kAids.size()) {
        Log::Error("cheat aids: the stored counts in \"" + std::string(kSaveFile) + "\" hold " +
                   std::to_string(counts.size()) + " numbers instead of 3; the missing ones count as 1");
        // Comes before the top-up so that counts[0] exists. A stored {0, 2} becomes {0, 2, 1} and
        // then {1, 2, 1}; surplus numbers are cut off.
        counts.resize(kAids.size(), 1);
    }
    if (counts[0] <= 0) counts[0] = 1;
    return counts;
}

void SaveCounts(const std::vector<int>& counts) {
    try {
        SaveManager::SaveObject(kSaveFile, kSaveKey, counts);
    } catch (const JsonWriteError&) {
        // The save manager has logged it and kept the previous counts.
    }
}

// With order {2, 0, 3, 1} and chance 30, a roll of 12 gives position 1; a roll of 80 with 3 drawn
// gives position 2.
int Reveal(const std::vector<int>& order, int chance) {
    if (std::find(order.begin(), order.end(), 0) == order.end()) return 0;
    const int roll = RandomGenerator::Shared().Range(0, 100);
    if (roll < chance) return PositionOf(order, 0);
    // Without a wrong value the loop below would never end.
    if (std::all_of(order.begin(), order.end(), [](int v) { return v == 0; })) return PositionOf(order, 0);
    int value = 0;
    while (value == 0) value = Expand::GetRandom(order, false);
    return PositionOf(order, value);
}

std::string CountText(int count) { return "x" + std::to_string(count); }

std::string GetOptions(int position) {
    static constexpr const char* kLetters[] = {"A", "B", "C", "D"};
    return position >= 0 && position <= 3 ? kLetters[position] : "";
}

}  // namespace varunel::cheat
