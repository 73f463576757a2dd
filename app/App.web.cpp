#include "app/App.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/AppSetup.h"
#include "engine/base/Log.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/Engine.h"
#include "engine/core/MainLoopQueue.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/script/ScreenQueries.h"
#include "engine/script/ScriptParser.h"
#include "engine/script/ScriptRunner.h"
#include "save/SaveManager.h"

// The game in a browser tab. The browser owns the loop: it calls Frame once per display frame
// (requestAnimationFrame), so the run's state lives on the heap and RunApp returns at once. Between frames
// the work other builds give threads runs from the main-loop queue. The page (web/shell.html) starts the
// program on the player's first tap, which also lets sound play, and is told of the first frame and of the
// end of a script passed in its address.

namespace varunel {
namespace {

struct WebRun {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScriptStepper> script;
    long frames = 0;
};

WebRun* run = nullptr;

// The page's size in CSS pixels, which SDL's canvas follows (scaled by the device's pixel ratio).
Vector2Int PageSize() {
    return {EM_ASM_INT({ return window.innerWidth; }), EM_ASM_INT({ return window.innerHeight; })};
}

void TellPage(const char* hook, int ok, const std::string& text) {
    EM_ASM(
        {
            const hook = Module[UTF8ToString($0)];
            if (typeof hook === "function") hook($1 !== 0, UTF8ToString($2));
        },
        hook, ok, text.c_str());
}

void Frame() {
    Engine& engine = *run->engine;
    // A script queues each frame's input before it; once it ends the game plays on, so a page can look at
    // the screen it reached (and time its frames).
    if (run->script != nullptr && !run->script->Advance()) {
        const ScriptResult& result = run->script->result();
        if (!result) std::fprintf(stderr, "varunel: %s\n", result.error.c_str());
        TellPage("varunelScriptEnded", result.ok() ? 1 : 0, result.ok() ? "" : result.error);
        run->script.reset();
    }
    engine.RunFrame();
    MainLoopQueue::RunPending();
    if (++run->frames == 1) TellPage("varunelFirstFrame", 1, "");
    if (engine.quitRequested()) {
        AppLifecycle::Of(engine).NotifyQuit();
        emscripten_cancel_main_loop();
    }
}

std::unique_ptr<ScriptStepper> LoadScript(Engine& engine, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const ScriptParseResult parsed = ParseScript(text.str());
    if (!in || !parsed) {
        const std::string why = !in ? file + ": cannot read the script"
                                    : "script:" + std::to_string(parsed.errorLine) + ": " + parsed.reason;
        std::fprintf(stderr, "varunel: %s\n", why.c_str());
        TellPage("varunelScriptEnded", 0, why);
        return nullptr;
    }
    ScriptOptions options;
    options.frameSeconds = kFrameSeconds;
    options.label = "script";
    return std::make_unique<ScriptStepper>(engine, parsed.commands, options);
}

}  // namespace

int RunApp(const AppOptions& options) {
    PrepareApp(options);
    // Local storage keeps the preference store at once and across reloads, so saves go there too.
    SaveManager::savingMethod = SavingMethod::Preferences;

    SdlWindowBackend::Options window;
    window.windowSize = PageSize();
    window.title = "高考模拟";
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    auto backend = SdlWindowBackend::Create(window);
    if (backend == nullptr) {
        std::fprintf(stderr, "varunel: the browser gave no canvas to draw on\n");
        return 1;
    }
    run = new WebRun{std::make_unique<Engine>(std::move(backend)), nullptr, 0};
    if (const int refused = StartEngine(*run->engine, options); refused != 0) return refused;
    if (!options.script.empty()) {
        run->script = LoadScript(*run->engine, options.script);
        if (run->script == nullptr) return 1;
    }
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

}  // namespace varunel

// For the page and its tests: frames run so far, and whether the object at `path` is on screen now.
extern "C" EMSCRIPTEN_KEEPALIVE long varunel_frame_count() { return varunel::run != nullptr ? varunel::run->frames : 0; }

extern "C" EMSCRIPTEN_KEEPALIVE int varunel_is_shown(const char* path) {
    if (varunel::run == nullptr || path == nullptr) return 0;
    const varunel::GameObject* object = varunel::run->engine->world().Find(path);
    return object != nullptr && varunel::WhyNotShown(*object).empty() ? 1 : 0;
}
