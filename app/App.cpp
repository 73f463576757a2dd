#include "app/App.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneManager.h"

namespace varunel {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

}  // namespace

int RunApp(const AppOptions& options) {
    Log::InstallTerminateHandler();
    if (!options.dataDir.empty()) Paths::SetPersistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) Paths::SetAssetsPath(options.assetsDir);
    Preferences::Open(Preferences::DefaultFile());

    if (!options.headless) {
        std::printf("varunel: the windowed backend is not built yet; running headless\n");
        std::fflush(stdout);
    }
    Engine engine(std::make_unique<HeadlessBackend>());

    const SceneLoadResult loaded = SceneManager::LoadSceneNow(engine.world(), options.scene);
    if (!loaded) {
        std::fprintf(stderr, "varunel: %s\n", loaded.error.c_str());
        return 1;
    }

    if (options.frames) {
        // Fixed steps on the manual clock: a batch run is exact and takes no longer than its work.
        for (long i = 0; i < *options.frames && !engine.quitRequested(); ++i) engine.Step(kFrameSeconds);
        return 0;
    }

    // No frame count: keep going at 60 frames a second of real time until interrupted.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    auto next = std::chrono::steady_clock::now();
    while (stopRequested == 0 && !engine.quitRequested()) {
        engine.Step(kFrameSeconds);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace varunel
