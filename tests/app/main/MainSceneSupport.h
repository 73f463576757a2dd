#pragma once
// Shared by the main-scene tests: a fresh install in a scratch data folder, the real main scene loaded
// headless from the source tree's assets, scripted input, and reads of what the player sees and what was
// saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/AppComponents.h"
#include "engine/text/SvgLabelPainter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "game/GameManager.h"
#include "save/SaveManager.h"
#include "services/lang/MutilangManager.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace varunel::main_testing {

class MainScene : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetPersistentDataPath(dataDir);
        Paths::SetAssetsPath(VARUNEL_ASSETS_DIR);
        Preferences::Open(dataDir / "preferences.json");
        RegisterAppComponents();
        InstallSvgLabelPainter();  // as the app does: figures keep their labels in screenshots
        GameManager::isShowLogo = false;  // a new process
        MutilangManager::ClearCache();     // read again in the language this test runs in
        Time::SetTimeScale(1);
    }
    void TearDown() override {
        engine.reset();
        SaveManager::WaitForPendingWrites();
    }

    // Starts the game as the app does; `isNewProcess` false keeps the logo-shown flag of a reload.
    void Launch() {
        engine = std::make_unique<Engine>();
        AudioSystem::Of(*engine);
        engine->GetSystem<Canvas>();
        const SceneLoadResult loaded = SceneManager::LoadSceneNow(engine->world(), "main");
        ASSERT_TRUE(loaded.ok()) << loaded.error;
    }
    // Ends the running game and wipes its saves, so the next start is a fresh install playing in `language`.
    void StartOverIn(const std::string& language) {
        engine.reset();
        SaveManager::WaitForPendingWrites();
        std::filesystem::remove_all(dataDir / "File");
        Preferences::Open(dataDir / "preferences.json");
        GameManager::isShowLogo = false;
        GameManager::languageOverride = language;
        MutilangManager::ClearCache();
    }
    // Ends the running game and starts it again over the same saved data, as a second launch would.
    void Relaunch() {
        SaveManager::WaitForPendingWrites();
        engine.reset();
        GameManager::isShowLogo = false;
        Launch();
    }
    // Runs an input script; fails the test with the script's message when an expectation fails.
    void Play(const std::string& script) {
        const ScriptResult r = ScriptRunner::Run(*engine, script, options);
        ASSERT_TRUE(r) << r.error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0 / 60);
    }

    GameObject& Object(const std::string& path) {
        GameObject* o = engine->world().Find(path);
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& Component(const std::string& path) {
        T* c = Object(path).GetComponent<T>();
        if (c == nullptr) throw std::runtime_error("no component on " + path);
        return *c;
    }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    std::string TipText() { return Component<Text>("Canvas/TipsLayer/TipsPanel/Text").text; }
    GameManager& manager() { return *GameManager::instance; }

    // Every saved copy of a logical file, as bytes on disk.
    std::string CopiesOf(const std::string& file) {
        SaveManager::WaitForPendingWrites();
        std::string all;
        for (const char* suffix : {"_First", "_Second", "_Third", "_Forth"}) {
            std::ifstream in(dataDir / "File" / (file + suffix), std::ios::binary);
            all += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) + "\n";
        }
        return all;
    }

    varunel::testing::ScratchDir scratch{"main"};
    const std::filesystem::path dataDir = scratch.Path();
    std::unique_ptr<Engine> engine;
    ScriptOptions options;
};

// The script that takes a fresh install from launch to the opening question.
inline constexpr const char* kToStoryChoice = R"(frames 1
wait 2.8
click Canvas/TitlePanel/NewGame
frames 2
)";

}  // namespace varunel::main_testing
