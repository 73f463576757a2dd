#pragma once
// Shared by the localisation tests: a game host that hands out a table text and a language, and a fixture
// that installs it and leaves the manager without a table before and after each test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "save/SettingData.h"
#include "services/GameHost.h"
#include "services/lang/MutilangManager.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel::lang_testing {

class FakeLangHost : public GameHost {
public:
    std::string table = "[]";
    SettingData settings;
    bool settingsRead = true;

    AudioManager* GetAudioManager() override { return nullptr; }
    LevelSystem* GetLevelSystem() override { return nullptr; }
    const SettingData& GetSettingData() const override { return settings; }
    bool SettingsRead() const override { return settingsRead; }
    GameObject& GetHostObject() override {
        ADD_FAILURE() << "the localisation code should not need the host object";
        std::abort();
    }
    VoidNullFunction& OnUpdateList() override { return onUpdate; }
    VoidNullFunction& OnGameStateChangeList() override { return onStateChange; }
    GameState GetCurrentGameState() const override { return GameState::Title; }
    std::string LevelDataText() const override { return "[]"; }
    std::string LanguageTableText() const override {
        ++tableReads;
        return table;
    }
    void ShowTips(const std::string&) override {}

    mutable int tableReads = 0;
    VoidNullFunction onUpdate;
    VoidNullFunction onStateChange;
};

class LangTest : public ::testing::Test {
protected:
    void SetUp() override {
        MutilangManager::ClearCache();
        GameHost::SetCurrent(&host);
    }
    void TearDown() override {
        GameHost::SetCurrent(nullptr);
        MutilangManager::ClearCache();
    }
    // Installs `table` as the host's table text in `language` and drops any loaded table.
    void UseTable(std::string table, std::string language = "cn") {
        host.table = std::move(table);
        host.settings.language = std::move(language);
        MutilangManager::ClearCache();
    }

    FakeLangHost host;
    varunel::testing::LogCapture log;
};

}  // namespace varunel::lang_testing
