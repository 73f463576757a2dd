#pragma once
// Test helper: the running game as platform code sees it, with the channel record's values set by the test
// and the tips it was asked to show recorded. Registers itself as the current host while alive.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "save/SettingData.h"
#include "services/GameHost.h"

namespace varunel::testing {

class FakePlatformHost final : public GameHost {
public:
    FakePlatformHost() { GameHost::SetCurrent(this); }
    ~FakePlatformHost() override { GameHost::SetCurrent(nullptr); }
    FakePlatformHost(const FakePlatformHost&) = delete;
    FakePlatformHost& operator=(const FakePlatformHost&) = delete;

    std::string channelId = "test";
    bool enableAnti = false;
    std::string channelAntiId = "varunel-exam";
    std::vector<std::string> tips;

    std::string ChannelId() const override { return channelId; }
    bool EnableAnti() const override { return enableAnti; }
    std::string ChannelAntiId() const override { return channelAntiId; }
    void ShowTips(const std::string& text) override { tips.push_back(text); }

    AudioManager* GetAudioManager() override { return nullptr; }
    LevelSystem* GetLevelSystem() override { return nullptr; }
    const SettingData& GetSettingData() const override { return settings_; }
    GameObject& GetHostObject() override {
        ADD_FAILURE() << "platform code should not need the host object";
        std::abort();
    }
    VoidNullFunction& OnUpdateList() override { return onUpdate_; }
    VoidNullFunction& OnGameStateChangeList() override { return onStateChange_; }
    GameState GetCurrentGameState() const override { return GameState::Null; }
    std::string LevelDataText() const override { return "[]"; }
    std::string LanguageTableText() const override { return "[]"; }

private:
    SettingData settings_;
    VoidNullFunction onUpdate_;
    VoidNullFunction onStateChange_;
};

}  // namespace varunel::testing
