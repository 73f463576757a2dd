/*
 * Gives hub tests a common stage: SetUp registers the component types, installs the recording host
 * and bridge as the current ones, loads the levels and makes a canvas. A test then builds a prefab
 * under that canvas, drives it with a script and reads the outcome from the host's lists or from
 * the objects by path. Several of the pieces installed are process-wide, so TearDown puts them
 * back or clears them for the next test.
 */
#pragma once
// A hub panel built from its prefab on a bare canvas, over a game host that records what the panel asks of
// the game: the paper it enters, the hub it returns to, the subject it chooses and the tips it shows. The
// level system reads the game's own level data; the texts come from the game's own language table.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/scene/SceneLoader.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRegistration.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRegistration.h"
#include "engine/ui/WidgetRegistration.h"
#include "hub/HubRegistration.h"
#include "levels/LevelSystem.h"
#include "platform/analytics/AppLogger.h"
#include "platform/analytics/StatisticalSdkManager.h"
#include "profile/ProfileRegistration.h"
#include "save/SettingData.h"
#include "services/GameHost.h"
#include "services/lang/LangRegistration.h"
#include "services/lang/MutilangManager.h"

namespace varunel::hub_testing {

// Reads in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, not an error.
inline std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(VARUNEL_ASSETS_DIR) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordingHost : public GameHost {
public:
    LevelSystem levels;
    SettingData settings;
    FakeAds ads;
    // Null until SetUp points it at the canvas; GetHostObject dereferences it, so it must be set
    // before a panel asks for it.
    GameObject* hostObject = nullptr;
    std::vector<std::string> entered;  // EnterLevel, by level name
    std::vector<std::string> chosen;   // ChooseSubject
    std::vector<std::string> tips;
    int hubShows = 0;
    // The answer GetPercent gives for whatever level and number it is asked about; a test sets it
    // before the panel reads it.
    float percent = 0;

    // There is no audio in these tests, so callers receive null.
    AudioManager* GetAudioManager() override { return nullptr; }
    LevelSystem* GetLevelSystem() override { return &levels; }
    const SettingData& GetSettingData() const override { return settings; }
    GameObject& GetHostObject() override { return *hostObject; }
    VoidNullFunction& OnUpdateList() override { return onUpdate; }
    VoidNullFunction& OnGameStateChangeList() override { return onStateChange; }
    GameState GetCurrentGameState() const override { return GameState::Null; }
    ADManager* GetADManager() override { return &ads; }
    void ShowLevelSelect() override { ++hubShows; }
    void EnterLevel(LevelItem& level) override { entered.push_back(level.config.levelName); }
    void ChooseSubject(const std::string& levelName) override { chosen.push_back(levelName); }
    float GetPercent(const std::string&, int) override { return percent; }
    std::string LevelDataText() const override { return ReadAsset("data/levels.json"); }
    std::string LanguageTableText() const override { return ReadAsset("data/lang.json"); }
    void ShowTips(const std::string& text) override { tips.push_back(text); }

    // Handed out by reference, so what panels add to these lists stays in the host. The host
    // itself never fires them.
    VoidNullFunction onUpdate;
    VoidNullFunction onStateChange;
};

class HubPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetAssetsPath(VARUNEL_ASSETS_DIR);
        // Registration comes before any Build, because the loader has to know the component types
        // a prefab names.
        RegisterGraphicComponents();
        RegisterTextComponents();
        RegisterWidgetComponents();
        RegisterAnimationComponents();
        RegisterLangComponents();
        RegisterProfileComponents();
        RegisterHubComponents();
        GameHost::SetCurrent(&host);
        // The language cache outlives a test, so it is cleared here and again in TearDown; texts
        // then come from the current host's table.
        MutilangManager::ClearCache();
        host.levels.Init(host.LevelDataText());
        bridge = std::make_shared<RecordingBridge>();
        Korvane::AppLogger::SetBridge(bridge);
        // The flag is static: its old value is remembered before it is forced to true, and
        // TearDown restores it.
        wasInit = StatisticalSdkManager::isInit;
        StatisticalSdkManager::isInit = true;
        engine.GetSystem<Canvas>();
        canvas = &engine.world().CreateObject("Canvas");
        canvas->rectTransform().sizeDelta = {1080, 1920};
        host.hostObject = canvas;
    }
    void TearDown() override {
        StatisticalSdkManager::isInit = wasInit;
        Korvane::AppLogger::SetBridge(nullptr);
        GameHost::SetCurrent(nullptr);
        MutilangManager::ClearCache();
    }

    // Builds `prefab` under the canvas; the test fails when it does not load.
    GameObject& Build(const std::string& prefab) {
        const SceneLoadResult built = SceneLoader::BuildPrefab(engine.world(), prefab, canvas);
        EXPECT_TRUE(built.ok()) << built.error;
        // ASSERT cannot be used in a function that returns a value, so the throw ends the test
        // before root() is dereferenced.
        if (!built.ok()) throw std::runtime_error(built.error);
        return *built.root();
    }
    void Play(const std::string& script) {
        const ScriptResult r = ScriptRunner::Run(engine, script);
        // ASSERT returns from Play alone. The calling test carries on after a failed script unless
        // it checks for a fatal failure itself.
        ASSERT_TRUE(r) << r.error;
    }
    // Finds the Text on the object at this path and throws when the object or its Text is missing,
    // so callers can use the result unchecked.
    Text& Component(const std::string& path) {
        GameObject* o = engine.world().Find(path);
        Text* text = o != nullptr ? o->GetComponent<Text>() : nullptr;
        if (text == nullptr) throw std::runtime_error("no text on " + path);
        return *text;
    }
    // False covers both a hidden object and a path that finds nothing, so a mistyped path also
    // reads as hidden. An inactive parent hides its children too.
    bool Shown(const std::string& path) {
        GameObject* o = engine.world().Find(path);
        return o != nullptr && o->activeInHierarchy();
    }

    // Declared before the engine so that it is destroyed after it: objects in the world may still
    // refer to the host while they are torn down.
    RecordingHost host;
    std::shared_ptr<RecordingBridge> bridge;
    bool wasInit = false;
    Engine engine;
    GameObject* canvas = nullptr;
};

}  // namespace varunel::hub_testing
