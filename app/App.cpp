#include "app/App.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/AppScript.h"
#include "app/AppSetup.h"
#include "engine/base/Log.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/platform/SdlWindowBackend.h"

namespace varunel {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

}  // namespace

int RunApp(const AppOptions& options) {
    PrepareApp(options);

    const Vector2Int size{options.width, options.height};
    std::unique_ptr<Backend> backend;
    bool realClock = false;
    if (!options.screenshot.empty()) {
        backend = std::make_unique<OffscreenBackend>(size);
    } else if (options.headless) {
        backend = std::make_unique<HeadlessBackend>(size);
    } else if (!options.script.empty() && !options.screenshotDir.empty()) {
        // A script that takes screenshots, with no display asked for: draw offscreen on a manual clock.
        backend = std::make_unique<OffscreenBackend>(size);
    } else if (auto window = SdlWindowBackend::Create()) {
        backend = std::move(window);
        realClock = true;
    } else {
        Log::Warning("varunel: no display; drawing offscreen instead");
        backend = std::make_unique<OffscreenBackend>(size);
    }
    Engine engine(std::move(backend));
    // However the run ends, the app's quit is announced once while the scene is still there.
    struct QuitNotice {
        Engine& engine;
        ~QuitNotice() { AppLifecycle::Of(engine).NotifyQuit(); }
    } quitNotice{engine};
    if (const int refused = StartEngine(engine, options); refused != 0) return refused;

    if (!options.script.empty()) return RunAppScript(engine, options, realClock);

    if (!options.screenshot.empty()) {
        const long frames = options.frames.value_or(1);
        for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Step(kFrameSeconds);
        if (!engine.backend().CaptureScreenshot(options.screenshot)) {
            std::fprintf(stderr, "varunel: cannot write the screenshot %s\n", options.screenshot.c_str());
            return 1;
        }
        return 0;
    }

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    if (realClock) {
        // A window: real time, paced by the backend (vsync, or a sleep on frames that present nothing).
        for (long i = 0; stopRequested == 0 && !engine.quitRequested() && (!options.frames || i < *options.frames); ++i) {
            const double start = engine.backend().Now();
            engine.RunFrame();
            engine.backend().WaitForNextFrame(start, engine.clock().targetFrameRate());
        }
        return 0;
    }

    if (options.frames) {
        // Fixed steps on the manual clock: a batch run is exact and takes no longer than its work.
        for (long i = 0; i < *options.frames && !engine.quitRequested(); ++i) engine.Step(kFrameSeconds);
        return 0;
    }

    // No frame count: keep going at 60 frames a second of real time until interrupted.
    auto next = std::chrono::steady_clock::now();
    while (stopRequested == 0 && !engine.quitRequested()) {
        engine.Step(kFrameSeconds);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace varunel
