#pragma once
// Shared by the level tests: a game host holding the level data, a small language table and (optionally) the
// current level system; an in-memory save back-end whose copies outlive one SaveManager::Init; and a fixture
// that installs both and clears them after each test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "engine/json/JsonMapper.h"
#include "levels/LevelSaveData.h"
#include "levels/LevelSystem.h"
#include "save/ISave.h"
#include "save/SaveManager.h"
#include "save/SettingData.h"
#include "services/GameHost.h"
#include "services/lang/MutilangManager.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel::level_testing {

// Texts the reason and name tests expect, chosen to differ from their keys.
inline const char* kLangTable = R"([
  {"key": "未达到要求分数", "cn": "总分达到{0}分解锁"},
  {"key": "通过前置关卡解锁", "cn": "通过{0}后解锁"},
  {"key": "LevelName_语文", "cn": "语文课"},
  {"key": "LevelName_数学", "cn": "数学课"}
])";

class FakeLevelHost : public GameHost {
public:
    std::string levelData = "[]";
    LevelSystem* levelSystem = nullptr;
    SettingData settings;

    AudioManager* GetAudioManager() override { return nullptr; }
    LevelSystem* GetLevelSystem() override { return levelSystem; }
    const SettingData& GetSettingData() const override { return settings; }
    GameObject& GetHostObject() override {
        ADD_FAILURE() << "the level system should not need the host object";
        std::abort();
    }
    VoidNullFunction& OnUpdateList() override { return onUpdate; }
    VoidNullFunction& OnGameStateChangeList() override { return onStateChange; }
    GameState GetCurrentGameState() const override { return GameState::Gaming; }
    std::string LevelDataText() const override { return levelData; }
    std::string LanguageTableText() const override { return kLangTable; }
    void ShowTips(const std::string&) override {}

    VoidNullFunction onUpdate;
    VoidNullFunction onStateChange;
};

// Copies kept in a map the test holds, so a second SaveManager::Init reads what the first wrote.
class MemoryCopies final : public ISave {
public:
    explicit MemoryCopies(std::shared_ptr<std::map<std::string, std::string>> copies) : copies_(std::move(copies)) {}
    void Save(std::string file, std::string value) override { (*copies_)[file] = std::move(value); }
    std::string Load(const std::string& file) override {
        const auto found = copies_->find(file);
        return found == copies_->end() ? std::string() : found->second;
    }
    void Delete(const std::string& file) override { copies_->erase(file); }

private:
    std::shared_ptr<std::map<std::string, std::string>> copies_;
};

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::SetClock([] { return 1000.0; });
        RestartSaves();
        MutilangManager::ClearCache();
        GameHost::SetCurrent(&host);
    }
    void TearDown() override {
        GameHost::SetCurrent(nullptr);
        MutilangManager::ClearCache();
        SaveManager::SetClock({});
        SaveManager::Init(std::make_unique<MemoryCopies>(std::make_shared<std::map<std::string, std::string>>()));
    }

    // A fresh start of the save manager over the copies written so far, as a scene reload does.
    void RestartSaves() { SaveManager::Init(std::make_unique<MemoryCopies>(copies)); }

    // A result saved for `levelName` before the level system reads the saves.
    static void SaveResult(const std::string& levelName, const LevelSaveData& data) {
        SaveManager::Save("Level", levelName, Json(JsonMapper::ToText(data)));
    }

    std::shared_ptr<std::map<std::string, std::string>> copies = std::make_shared<std::map<std::string, std::string>>();
    FakeLevelHost host;
    varunel::testing::LogCapture log;
};

}  // namespace varunel::level_testing
