#pragma once
// Plays an input script (ScriptParser.h) on an engine: pointer, text and key events go through the
// engine's input queue, so they take the same way as a user's (raycasts, the event system, focus), and the
// runner steps the frames itself. The first failed expectation, a missing object or a frame error stops
// the run with one message naming the line, what was expected and what was found.
//
//     const ScriptResult r = ScriptRunner::Run(engine, "click Gallery/Panel/ClickButton\nexpect text 点了 1 次");
//     EXPECT_TRUE(r) << r.error;
//
// Timing: a click is a press in one frame and a release in the next; a drag is a press, ten moves and a
// release, a frame each; typing and keys take one frame; expectations and screenshots take none.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/ScriptCommand.h"

namespace varunel {

class Engine;

struct ScriptOptions {
    // Seconds per frame: what `wait` divides by and what each frame advances a manual clock.
    double frameSeconds = 1.0 / 60;
    // Screenshot files are relative to this folder (the current one when empty).
    std::filesystem::path outputDir;
    // Stands for the script's file name in messages.
    std::string label = "script";
    // Runs one frame; empty: engine.Step(frameSeconds). A windowed run passes a frame paced by the display.
    std::function<void()> runFrame;
};

struct ScriptResult {
    std::string error;  // "<label>:<line>: <what was expected, what was found>"; empty on success
    int line = 0;       // the line that failed
    int commandsRun = 0;
    long framesRun = 0;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

class ScriptRunner {
public:
    // Parses and plays `text`; a parse error fails the run before any frame.
    static ScriptResult Run(Engine& engine, std::string_view text, const ScriptOptions& options = {});
    // Reads the file (its name becomes the label unless one is given) and plays it.
    static ScriptResult RunFile(Engine& engine, const std::filesystem::path& file, ScriptOptions options = {});
    // Plays commands parsed before (benchmarks parse once).
    static ScriptResult Run(Engine& engine, const std::vector<ScriptCommand>& commands, const ScriptOptions& options);
};

// Plays a script from a frame loop the caller does not own (the browser calls the app once per display
// frame): call Advance() between frames; it queues the next frame's input and runs the commands due before
// it, with the same timing as ScriptRunner::Run. Frames are run by the caller, never here.
class ScriptStepper {
public:
    ScriptStepper(Engine& engine, std::vector<ScriptCommand> commands, ScriptOptions options = {});
    ~ScriptStepper();
    ScriptStepper(const ScriptStepper&) = delete;
    ScriptStepper& operator=(const ScriptStepper&) = delete;

    // True: run one frame, then call it again. False once the script has ended (result() says how); the
    // commands after the last frame, such as a final expectation, have run by then.
    bool Advance();
    bool ended() const;
    const ScriptResult& result() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace varunel
