/*
 * Runs the script file through ScriptRunner and turns its result into the exit code.
 */
#include "app/AppScript.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/script/ScriptRunner.h"

namespace varunel {

int RunAppScript(Engine& engine, const AppOptions& options, bool realClock) {
    ScriptOptions script;
    script.frameSeconds = kFrameSeconds;
    script.outputDir = options.screenshotDir;
    if (realClock) {
        // In a window each script frame runs in real time, with the same measure, run and wait
        // steps as the window loop in RunApp. Otherwise runFrame stays unset and frameSeconds
        // gives the step.
        script.runFrame = [&engine] {
            const double start = engine.backend().Now();
            engine.RunFrame();
            engine.backend().WaitForNextFrame(start, engine.clock().targetFrameRate());
        };
    }
    const ScriptResult result = ScriptRunner::RunFile(engine, options.script, script);
    if (!result) {
        std::fprintf(stderr, "varunel: %s\n", result.error.c_str());
        return 1;
    }
    // Reached only when the script passed, so a failed run writes no final picture.
    if (!options.screenshot.empty() && !engine.backend().CaptureScreenshot(options.screenshot)) {
        std::fprintf(stderr, "varunel: cannot write the screenshot %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace varunel
