#pragma once
// Test helper: a headless engine with a fake game host whose object ticks the host's OnUpdate list from its
// own Update, the way the game manager does, and an initialised AudioManager registered on the host.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "save/SettingData.h"
#include "services/GameHost.h"
#include "services/audio/AudioManager.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel::testing {

class FakeHost : public GameHost {
public:
    AudioManager* GetAudioManager() override { return audioManager; }
    LevelSystem* GetLevelSystem() override { return nullptr; }
    const SettingData& GetSettingData() const override { return settings; }
    GameObject& GetHostObject() override { return *hostObject; }
    VoidNullFunction& OnUpdateList() override { return onUpdate; }
    VoidNullFunction& OnGameStateChangeList() override { return onGameStateChange; }
    GameState GetCurrentGameState() const override { return state; }
    std::string LevelDataText() const override { return {}; }
    std::string LanguageTableText() const override { return {}; }
    void ShowTips(const std::string&) override {}

    // As the game manager does: store, then announce.
    void ChangeGameState(GameState next) {
        state = next;
        onGameStateChange.Invoke();
    }

    AudioManager* audioManager = nullptr;
    SettingData settings;
    GameObject* hostObject = nullptr;
    VoidNullFunction onUpdate;
    VoidNullFunction onGameStateChange;
    GameState state = GameState::Gaming;
};

// The game manager's per-frame tick.
class HostTicker : public Behaviour {
public:
    void Update() override { host->onUpdate.Invoke(); }
    FakeHost* host = nullptr;
};

// A silent clip of `seconds` at 8 kHz.
inline std::shared_ptr<AudioClip> Clip(float seconds, const std::string& name = "clip") {
    return AudioClip::Create(name, std::vector<float>(static_cast<std::size_t>(seconds * 8000.0f), 0.0f), 1, 8000);
}

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        GameObject& object = engine.world().CreateObject("GameManager");
        object.AddComponent<HostTicker>().host = &host;
        host.hostObject = &object;
        GameHost::SetCurrent(&host);
        manager = std::make_unique<AudioManager>();
        manager->Init();
        host.audioManager = manager.get();
    }
    ~AudioFixture() override {
        host.audioManager = nullptr;
        manager.reset();
        GameHost::SetCurrent(nullptr);
        Time::SetTimeScale(1);
    }

    void Frame(double seconds) { engine.Step(seconds); }

    LogCapture log;
    FakeHost host;
    Engine engine;
    std::unique_ptr<AudioManager> manager;
};

}  // namespace varunel::testing
