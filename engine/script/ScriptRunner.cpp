/*
 * Plays parsed commands against an engine, either in one call or one frame at a time. Player does
 * the work for both: ScriptRunner lets it run the frames itself through Play, while ScriptStepper
 * calls NextFrame and leaves each frame to its caller. Each command goes through Execute, which
 * looks up objects, queues input, asks for frames or checks the screen. In stepwise mode Queue and
 * Frames put their work into a list that NextFrame hands out, so the command methods are the same
 * in both modes. The first failure is written to the shared result and ends the run.
 */
#include "engine/script/ScriptRunner.h"

#include <cmath>
#include <deque>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/script/Quoted.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSurface.h"
#include "engine/script/ScreenQueries.h"
#include "engine/script/ScriptParser.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace varunel {

namespace {

constexpr int kDragMoves = 10;
// Limits how many texts a failed `expect text` lists; the search itself covers all texts on
// screen.
constexpr std::size_t kTextsListed = 8;
constexpr std::size_t kTextShownLength = 40;  // code points of each listed text

// A text cut to a readable length for a message, on code point boundaries.
std::string Shortened(const std::string& text) {
    // Meant for messages only: the expectations compare the full text. 40 code points stay as they
    // are, 41 become the first 40 and "...".
    const std::u32string points = DecodeUtf8(text);
    if (points.size() <= kTextShownLength) return text;
    return EncodeUtf8(std::u32string_view(points).substr(0, kTextShownLength)) + "...";
}

// One Player plays one script: result_ and line_ carry over from command to command and are not
// reset. It keeps references to the engine and the options, so both must outlive it.
class Player {
public:
    Player(Engine& engine, const ScriptOptions& options) : engine_(engine), options_(options) {}

    // ---- played one frame at a time (ScriptStepper): a command's input and frames are recorded when it
    // runs and handed out frame by frame; its lookups and checks still happen when it starts, as in Play.
    void BeginSteps() {
        stepwise_ = true;
        if (engine_.inFrame()) Fail(0, "a script cannot run inside a frame");
    }

    bool NextFrame(const std::vector<ScriptCommand>& commands, std::size_t& next) {
        if (!result_.ok()) return false;
        // The caller runs the frame after the previous call returned, so a request to stop can
        // only be noticed now. Before the first frame is handed out the request is ignored, as in
        // Play, which looks only after a frame.
        if (result_.framesRun > 0 && engine_.quitRequested()) {
            Fail(line_, "the run was asked to stop (the window closed)");
            return false;
        }
        // A click records move, down, 1 frame, up, 1 frame. The first call queues move and down
        // and returns true, the second queues up and returns true, and the third finds the list
        // empty and starts the next command. That command therefore sees the world after both
        // frames.
        for (;;) {
            while (!due_.empty()) {
                if (InputEvent* event = std::get_if<InputEvent>(&due_.front())) {
                    engine_.QueueInputEvent(std::move(*event));
                    due_.pop_front();
                    continue;
                }
                long& frames = std::get<long>(due_.front());
                // A count above one stays at the front and loses one per call, so `frames 3` is
                // handed out over three calls before anything behind it.
                if (--frames <= 0) due_.pop_front();
                ++result_.framesRun;
                return true;
            }
            if (next >= commands.size()) return false;
            const ScriptCommand& command = commands[next++];
            line_ = command.line;
            // Commands that ask for no frames fall through to the next one within the same call,
            // so a final expectation runs before the end is reported.
            if (!Execute(command)) return false;
            ++result_.commandsRun;
        }
    }

    const ScriptResult& result() const { return result_; }

    ScriptResult Play(const std::vector<ScriptCommand>& commands) {
        if (engine_.inFrame()) {
            Fail(0, "a script cannot run inside a frame");
            return result_;
        }
        for (const ScriptCommand& command : commands) {
            line_ = command.line;
            if (!Execute(command)) break;
            // Counts completed commands only; the one that failed is not included.
            ++result_.commandsRun;
        }
        return result_;
    }

private:
    bool Execute(const ScriptCommand& c) {
        switch (c.kind) {
            case ScriptCommandKind::Click: return Click(c);
            case ScriptCommandKind::Drag: return Drag(c);
            case ScriptCommandKind::Type: return TypeText(c);
            case ScriptCommandKind::KeyPress: return PressKey(c);
            // Rounds up to whole frames, so 0.51 s at 1/60 s per frame is 30.6 and gives 31. The
            // small subtraction keeps a quotient that lands just above a whole number from adding
            // a frame: 0.5 s stays at 30. A wait of 0 gives no frames.
            case ScriptCommandKind::Wait: return Frames(static_cast<long>(std::ceil(c.seconds / options_.frameSeconds - 1e-6)));
            case ScriptCommandKind::Frames: return Frames(c.frames);
            case ScriptCommandKind::Screenshot: return Screenshot(c);
            case ScriptCommandKind::ExpectShown: return ExpectShown(c, true);
            case ScriptCommandKind::ExpectHidden: return ExpectShown(c, false);
            case ScriptCommandKind::ExpectText: return ExpectText(c);
        }
        return Fail(c.line, "unknown command");
    }

    // ---- input
    bool Click(const ScriptCommand& c) {
        GameObject* target = Pressable(c);
        if (target == nullptr) return false;
        // Taken once, so the release goes to the same point even if the press moves the object.
        const Vector2 centre = target->rectTransform().worldRect().center();
        Pointer(InputEventType::PointerMove, centre);
        Pointer(InputEventType::PointerDown, centre);
        if (!Frames(1)) return false;
        Pointer(InputEventType::PointerUp, centre);
        return Frames(1);
    }

    bool Drag(const ScriptCommand& c) {
        GameObject* target = Pressable(c);
        if (target == nullptr) return false;
        const Vector2 from = target->rectTransform().worldRect().center();
        Pointer(InputEventType::PointerMove, from);
        Pointer(InputEventType::PointerDown, from);
        if (!Frames(1)) return false;
        for (int i = 1; i <= kDragMoves; ++i) {
            // Positions are computed from the fixed start, not from the object, which may follow
            // the pointer. With a delta of (100, 0) the moves land at 10, 20 and so on up to 100,
            // so the last one is already at the release point.
            Pointer(InputEventType::PointerMove, from + c.delta * (static_cast<float>(i) / kDragMoves));
            if (!Frames(1)) return false;
        }
        Pointer(InputEventType::PointerUp, from + c.delta);
        return Frames(1);
    }

    bool TypeText(const ScriptCommand& c) {
        const EventSystem* events = engine_.FindSystem<EventSystem>();
        // Without focus the text would have no receiver, so the script stops here with a reason
        // rather than at a later expectation.
        if (events == nullptr || events->focused() == nullptr) {
            return Fail(c.line, "type: no text input has the keyboard focus (click one first)");
        }
        InputEvent e;
        e.type = InputEventType::TextInput;
        e.text = c.text;
        Queue(std::move(e));
        return Frames(1);
    }

    bool PressKey(const ScriptCommand& c) {
        InputEvent e;
        e.type = InputEventType::KeyDown;
        e.key = c.key;
        e.ctrl = c.ctrl;
        e.shift = c.shift;
        // Queue takes its event by value, so `e` can be reused for the release. Both events go
        // into the same frame.
        Queue(e);
        e.type = InputEventType::KeyUp;
        Queue(e);
        return Frames(1);
    }

    void Pointer(InputEventType type, Vector2 position) {
        InputEvent e;
        e.type = type;
        e.position = position;
        Queue(e);
    }

    void Queue(InputEvent e) {
        if (stepwise_) {
            due_.emplace_back(std::move(e));
        } else {
            engine_.QueueInputEvent(std::move(e));
        }
    }

    bool Frames(long count) {
        if (stepwise_) {
            // Zero must not be recorded: NextFrame hands out a frame before it looks at what
            // remains, so an entry of 0 would still cost one frame.
            if (count > 0) due_.emplace_back(count);
            return true;
        }
        for (long i = 0; i < count; ++i) {
            if (options_.runFrame) {
                options_.runFrame();
            } else {
                engine_.Step(options_.frameSeconds);
            }
            // Counted before the stop check, so the frame in which the window closed is included.
            ++result_.framesRun;
            if (engine_.quitRequested()) return Fail(line_, "the run was asked to stop (the window closed)");
        }
        return true;
    }

    // ---- output
    bool Screenshot(const ScriptCommand& c) {
        // A backend without a render surface has no picture to save. The command then succeeds
        // with a log line, so the same script can run with and without drawing.
        if (dynamic_cast<RenderSurface*>(&engine_.backend()) == nullptr) {
            Log::Info(Where(c.line) + "screenshot " + c.text + " skipped: the " + std::string(engine_.backend().name()) +
                      " backend draws nothing");
            return true;
        }
        std::filesystem::path file = c.text;
        if (file.is_relative() && !options_.outputDir.empty()) file = options_.outputDir / file;
        if (file.has_parent_path()) {
            std::error_code ec;
            // The error code is not examined: if the folder could not be made, writing the file
            // below is what reports it.
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        if (!engine_.backend().CaptureScreenshot(file.string())) {
            return Fail(c.line, "screenshot: cannot write " + Quoted(file.string()));
        }
        return true;
    }

    // ---- expectations
    bool ExpectShown(const ScriptCommand& c, bool wanted) {
        // A missing object fails `expect hidden` too, so a misspelt path cannot pass as hidden.
        GameObject* object = Existing(c);
        if (object == nullptr) return false;
        const std::string why = WhyNotShown(*object);
        if (wanted && !why.empty()) {
            return Fail(c.line, "expect shown: wanted " + Quoted(c.path) + " shown, found it hidden: " + why);
        }
        if (!wanted && why.empty()) {
            return Fail(c.line, "expect hidden: wanted " + Quoted(c.path) + " hidden, found it shown");
        }
        return true;
    }

    bool ExpectText(const ScriptCommand& c) {
        // The first word is tried as a path only when more words follow it; a single word is
        // always a substring to look for.
        GameObject* object = c.rest.empty() ? nullptr : engine_.world().Find(c.path);
        if (object != nullptr) return ExpectTextOf(*object, c);

        std::string found;
        std::size_t listed = 0;
        for (const Text* t : TextsOnScreen(engine_.world())) {
            const std::string shown = ShownText(*t);
            if (shown.find(c.text) != std::string::npos) return true;
            // `listed` goes on counting past the limit, which tells the code below whether to add
            // an ellipsis. With 10 texts, 8 are quoted and ", ..." follows.
            if (listed++ < kTextsListed) found += (found.empty() ? "" : ", ") + Quoted(Shortened(shown));
        }
        if (listed > kTextsListed) found += ", ...";
        std::string message = "expect text: wanted a text on screen containing " + Quoted(c.text) + ", found " +
                              (found.empty() ? "no text on screen" : "only " + found);
        // Only a first word with a slash is taken for an intended path. For "Gallery/Buton OK" the
        // message also explains the missing object, while for "Score 10" it does not.
        if (!c.rest.empty() && c.path.find('/') != std::string::npos) {
            message += " (and " + DescribeMissingObject(engine_.world(), c.path) + ")";
        }
        return Fail(c.line, message);
    }

    bool ExpectTextOf(GameObject& object, const ScriptCommand& c) {
        if (const std::string why = WhyNotShown(object); !why.empty()) {
            return Fail(c.line, "expect text: wanted " + Quoted(c.rest) + " in " + Quoted(c.path) +
                                    ", found the object hidden: " + why);
        }
        Text* text = TextOf(object);
        if (text == nullptr) {
            return Fail(c.line, "expect text: wanted " + Quoted(c.rest) + " in " + Quoted(c.path) +
                                    ", found no text on it or below it");
        }
        const std::string shown = ShownText(*text);
        if (shown.find(c.rest) != std::string::npos) return true;
        return Fail(c.line, "expect text: wanted " + Quoted(c.rest) + " in " + Quoted(text->gameObject().path()) +
                                ", found " + (shown.empty() ? "nothing shown" : Quoted(Shortened(shown))));
    }

    // ---- objects
    // The object's own text, else the first enabled one below it (a button's label, a field's text rather
    // than its hidden placeholder).
    static Text* TextOf(GameObject& object) {
        // The object's own text is taken even when disabled; ShownText then gives an empty string
        // and the expectation fails with "nothing shown".
        if (Text* own = object.GetComponent<Text>()) return own;
        for (Text* t : object.GetComponentsInChildren<Text>()) {
            if (t->isActiveAndEnabled()) return t;
        }
        return nullptr;
    }

    GameObject* Existing(const ScriptCommand& c) {
        GameObject* object = engine_.world().Find(c.path);
        if (object == nullptr) Fail(c.line, std::string(ToString(c.kind)) + ": " + DescribeMissingObject(engine_.world(), c.path));
        return object;
    }

    // The object to press, which must be active (a press on an inactive object would silently go elsewhere).
    // It may be transparent: a see-through hit area is a common target.
    GameObject* Pressable(const ScriptCommand& c) {
        GameObject* object = Existing(c);
        // Null is passed on as it is, because Existing has already recorded the error.
        if (object == nullptr || object->activeInHierarchy()) return object;
        Fail(c.line, std::string(ToString(c.kind)) + ": " + Quoted(c.path) + " is not shown: " + WhyNotShown(*object));
        return nullptr;
    }

    std::string Where(int line) const { return options_.label + ":" + std::to_string(line) + ": "; }

    // Returns false so that a command can record its error and stop in one statement. The message
    // always starts with the label and line, so it is never empty and result_.ok() turns false.
    bool Fail(int line, const std::string& what) {
        result_.error = Where(line) + what;
        result_.line = line;
        return false;
    }

    Engine& engine_;
    const ScriptOptions& options_;
    ScriptResult result_;
    // Line of the command started last, for a stop request that arrives while its frames are
    // running.
    int line_ = 0;
    bool stepwise_ = false;
    std::deque<std::variant<InputEvent, long>> due_;  // stepwise: input to queue and frames to run, in order
};

}  // namespace

ScriptResult ScriptRunner::Run(Engine& engine, std::string_view text, const ScriptOptions& options) {
    const ScriptParseResult parsed = ParseScript(text);
    if (!parsed) {
        ScriptResult result;
        // Built from `reason`, since `error` already carries its own "line N: " prefix and would
        // name the line twice.
        result.error = options.label + ":" + std::to_string(parsed.errorLine) + ": " + parsed.reason;
        result.line = parsed.errorLine;
        return result;
    }
    return Run(engine, parsed.commands, options);
}

ScriptResult ScriptRunner::RunFile(Engine& engine, const std::filesystem::path& file, ScriptOptions options) {
    // A label equal to the default counts as not given and is replaced by the file name. `options`
    // is a copy, so the caller's value stays unchanged.
    if (options.label.empty() || options.label == ScriptOptions{}.label) options.label = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ScriptResult result;
        result.error = file.string() + ": cannot read the script";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Run(engine, text.str(), options);
}

ScriptResult ScriptRunner::Run(Engine& engine, const std::vector<ScriptCommand>& commands, const ScriptOptions& options) {
    return Player(engine, options).Play(commands);
}

struct ScriptStepper::State {
    State(Engine& engine, std::vector<ScriptCommand> commandList, ScriptOptions playOptions)
        : commands(std::move(commandList)), options(std::move(playOptions)), player(engine, options) {}
    std::vector<ScriptCommand> commands;
    ScriptOptions options;
    Player player;
    std::size_t next = 0;
    bool ended = false;
};

ScriptStepper::ScriptStepper(Engine& engine, std::vector<ScriptCommand> commands, ScriptOptions options)
    : state_(std::make_unique<State>(engine, std::move(commands), std::move(options))) {
    state_->player.BeginSteps();
}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
ScriptStepper::~ScriptStepper() = default;

bool ScriptStepper::Advance() {
    // Once ended, further calls keep returning false without touching the player, so the result
    // stays as it was.
    if (state_->ended) return false;
    if (!state_->player.NextFrame(state_->commands, state_->next)) state_->ended = true;
    return !state_->ended;
}

bool ScriptStepper::ended() const { return state_->ended; }

const ScriptResult& ScriptStepper::result() const { return state_->player.result(); }

}  // namespace varunel
