#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppComponents.h"
#include "app/AppScript.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/render/RasterCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Fonts.h"
#include "engine/text/SvgLabelPainter.h"
#include "engine/ui/Canvas.h"
#include "game/ChannelConfig.h"
#include "game/GameManager.h"
#include "platform/settings/LocalSdkSettings.h"
#include "online_config/InterfaceToOnlineConfigMng.h"
#include "services/lang/LangTable.h"

namespace varunel {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

// --lang names a language of the running game's table; otherwise the run is refused with the codes it has.
bool KnownLanguage(const std::optional<std::string>& language) {
    const GameManager* manager = GameManager::instance;
    if (!language || manager == nullptr) return true;
    const std::vector<std::string> codes = LanguageCodes(manager->LanguageTableText());
    if (std::find(codes.begin(), codes.end(), *language) != codes.end()) return true;
    std::string known;
    for (const std::string& code : codes) known += (known.empty() ? "" : ", ") + code;
    std::fprintf(stderr, "varunel: --lang \"%s\": the language table has no such language (it has: %s)\n",
                 language->c_str(), known.c_str());
    return false;
}

}  // namespace

int RunApp(const AppOptions& options) {
    Log::InstallTerminateHandler();
    if (!options.dataDir.empty()) Paths::SetPersistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) Paths::SetAssetsPath(options.assetsDir);
    if (!options.font.empty()) Fonts::SetOverride(options.font);
    InstallSvgLabelPainter();
    RasterCache::Open(options.cacheDir.empty() ? RasterCache::DefaultFolder() : std::filesystem::path(options.cacheDir));
    GameManager::languageOverride = options.language;
    ChannelConfig::SetChannelOverride(options.channel);
    LocalSdkSettings::SetFailAll(options.sdkFail);
    onlineconfig::InterfaceToOnlineConfigMng::baseUrlOverride = options.onlineConfig;
    Preferences::Open(Preferences::DefaultFile());

    RegisterAppComponents();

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
    // Sound first, so a sound started by this frame's input is not moved on within that frame; the window
    // backend gets the SDL audio device, the others the silent one.
    AudioSystem::Of(engine);
    AssetLoader::Of(engine);  // loads by path complete before this frame's input handlers run
    engine.GetSystem<Canvas>();  // the screen is fitted and drawn even before the scene has graphics

    const SceneLoadResult loaded = SceneManager::LoadSceneNow(engine.world(), options.scene);
    if (!loaded) {
        std::fprintf(stderr, "varunel: %s\n", loaded.error.c_str());
        return 1;
    }
    if (!KnownLanguage(options.language)) return 2;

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
