// The main scene drawn offscreen at 1080 x 1920, on a scratch data folder:
//   - loading the scene and drawing its first frame (start-up of every subsystem, the logo screen);
//   - a reload after the logo was shown, up to the frame in which the title panel is drawn;
//   - a frame of the dialogue box while it prints a line (one more character each step).
// Process start and peak memory are measured on the executable itself (see the closing notes' command).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/scene/SceneManager.h"
#include "game/GameManager.h"
#include "game/TextDialogue.h"
#include "save/SaveManager.h"

namespace varunel {
namespace {

constexpr double kFrame = 1.0 / 60;

struct MainScene {
    MainScene() {
        dataDir = std::filesystem::temp_directory_path() / ("varunel-bench-main-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        Paths::SetPersistentDataPath(dataDir);
        Preferences::Open(dataDir / "preferences.json");
        RegisterAppComponents();
        engine = std::make_unique<Engine>(std::make_unique<OffscreenBackend>(Vector2Int{1080, 1920}));
        loaded = SceneManager::LoadSceneNow(engine->world(), "main").ok();
    }
    ~MainScene() {
        engine.reset();
        SaveManager::WaitForPendingWrites();
        std::filesystem::remove_all(dataDir);
    }
    bool Shown(const char* path) const {
        const GameObject* o = engine->world().Find(path);
        return o != nullptr && o->activeInHierarchy();
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
    bool loaded = false;
};

void BM_MainSceneLoadAndFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        GameManager::isShowLogo = false;
        MainScene scene;
        if (!scene.loaded) {
            state.SkipWithError("the main scene does not load");
            return;
        }
        scene.engine->Step(kFrame);
        state.PauseTiming();
        scene.engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainSceneLoadAndFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ReloadToTitle(benchmark::State& state) {
    MainScene scene;
    if (!scene.loaded) {
        state.SkipWithError("the main scene does not load");
        return;
    }
    for (int i = 0; i < 180; ++i) scene.engine->Step(kFrame);  // past the logo
    for (auto _ : state) {
        GameManager::instance->RestartGame();
        scene.engine->Step(kFrame);  // the reload is applied at the end of this frame
        scene.engine->Step(kFrame);  // and the title panel drawn in the next
        if (!scene.Shown("Canvas/TitlePanel")) state.SkipWithError("no title panel after the reload");
    }
}
BENCHMARK(BM_ReloadToTitle)->Unit(benchmark::kMillisecond);

void BM_DialoguePrintingFrame(benchmark::State& state) {
    MainScene scene;
    if (!scene.loaded) {
        state.SkipWithError("the main scene does not load");
        return;
    }
    for (int i = 0; i < 180; ++i) scene.engine->Step(kFrame);
    TextDialogue* dialogue = scene.engine->world().Find("Canvas/TextDialogue")->GetComponent<TextDialogue>();
    dialogue->normalTime = 0;  // a character every frame, so every measured frame changes the text
    const std::string line = "考场里很安静，只听得见笔尖划过纸面的声音。窗外的蝉叫了一整个夏天，今天忽然不叫了。";
    dialogue->Show(line);
    for (int i = 0; i < 30; ++i) scene.engine->Step(kFrame);  // the box is open
    for (auto _ : state) {
        if (!dialogue->isPrinting) {
            state.PauseTiming();
            dialogue->messages.clear();
            dialogue->Show(line);
            state.ResumeTiming();
        }
        scene.engine->Step(kFrame);
    }
}
BENCHMARK(BM_DialoguePrintingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varunel
