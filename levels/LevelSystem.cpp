/*
 * Builds the level items from the data text and joins them with their saved records. Init works in
 * passes: it reads the rows, creates an item for each, links followers to prerequisites and
 * finally sums the scores. SaveManager has to be ready before it, as the records are loaded during
 * creation.
 */
#include "levels/LevelSystem.h"

#include <optional>

#include "engine/base/Log.h"
#include "levels/LevelData.h"
#include "levels/LevelSaveData.h"
#include "save/SaveManager.h"
#include "services/GameHost.h"

namespace varunel {

LevelSystem& CurrentLevelSystem(LevelSystem& fallback) {
    GameHost* host = GameHost::Current();
    LevelSystem* current = host != nullptr ? host->GetLevelSystem() : nullptr;
    return current != nullptr ? *current : fallback;
}

void LevelSystem::Init() {
    GameHost* host = GameHost::Current();
    if (host == nullptr) {
        Log::Error("LevelSystem: no game is running to give the level data; no levels loaded");
        // An empty array is valid data, so this clears earlier levels and the total without a
        // second error.
        Init(std::string_view("[]"));
        return;
    }
    Init(host->LevelDataText());
}

void LevelSystem::Init(std::string_view levelDataText) {
    // Destroys the previous items, so pointers to them taken before this call must not be used
    // after it.
    levelDic.clear();
    allLevelConfig = ReadLevelData(levelDataText);

    for (const LevelConfig& config : allLevelConfig) {
        auto item = std::make_unique<LevelItem>(*this, config);
        // A level without a saved record keeps the zero record it was made with.
        if (std::optional<LevelSaveData> saved = SaveManager::LoadObject<LevelSaveData>(saveFileName, config.levelName))
            item->saveData = *saved;
        levelDic.emplace(config.levelName, std::move(item));
    }

    // Links are made within this system even when the game manager still holds the previous one (a new game
    // builds the replacement before handing it over), so no item points into a system about to go.
    for (auto& [name, item] : levelDic) {
        const std::string& pre = item->config.preLevel;
        if (pre.empty()) continue;
        // Linking waits until the items exist, so a row may name a prerequisite that comes later
        // in the data.
        if (LevelItem* preItem = GetItemByName(pre)) {
            preItem->nextLevels.push_back(item.get());
        } else {
            Log::Error("LevelSystem: level \"" + name + "\" has preLevel \"" + pre +
                       "\", which is no level of the data; it stays locked");
        }
    }

    RefreshTotleLevelScore();
}

LevelItem* LevelSystem::GetItemByName(const std::string& name) const {
    const auto found = levelDic.find(name);
    return found == levelDic.end() ? nullptr : found->second.get();
}

void LevelSystem::RefreshTotleLevelScore() {
    // Starting from zero lets this run repeatedly without counting a score twice.
    totleLevelScore = 0;
    for (const auto& [name, item] : levelDic) totleLevelScore += item->saveData.score;
}

}  // namespace varunel
