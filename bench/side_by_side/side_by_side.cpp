// The game beside the floor program (bench/floor): one run prints, as figures and ratios game / floor,
//   - start to first frame and exit (wall and CPU) and peak RSS, whole processes, median of 7 runs, on SDL's
//     dummy video driver with the software renderer: the game windowed (with its picture cache filled, and
//     empty), offscreen and headless;
//   - a changing frame (the dialogue box printing; the floor's line one character longer) and an idle frame
//     (the title, nothing moving; the floor's line drawn again) at 540 x 960 and 1080 x 1920, drawn in
//     software, median frame;
//   - the longest frame of the new-game screens script (tests/app/main/screens.txt) from a cold start
//     without the picture cache;
//   - the CPU the windowed title takes over 20 s under Xvfb, when Xvfb is installed.
// It prints figures only; it passes or fails nothing.
//
//     varunel_side_by_side [--runs N] [--idle-seconds S]

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/ScriptRunner.h"
#include "engine/text/FontFinder.h"
#include "game/GameManager.h"
#include "game/TextDialogue.h"
#include "save/SaveManager.h"

// Measures the game against a smaller program in three stages, run in a fixed order by Main: whole
// child processes, then frames stepped inside this process, then a child left idle on a virtual
// display. Child processes go through Spawn, and RunOnce and MedianOf turn them into figures; the
// in-process stage steps a Game with the clock read around each step. The stages share one
// temporary folder, which holds the data, caches and output and is removed at the end. Within the
// in-process stage the script is timed before the other frames, because it needs a process that
// has not drawn yet.
extern char** environ;

namespace varunel {
namespace {

// Game time handed to each in-process step, however long the step really takes, so a slow machine
// plays the same sequence: 240 steps are 4 s of game time.
constexpr double kFrame = 1.0 / 60;

using Clock = std::chrono::steady_clock;

// Takes its own copy, so sorting leaves the caller's order alone. An even count gives the mean of
// the middle two: {9, 1, 5, 3} sorts to 1, 3, 5, 9 and gives 4. No values give 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// ---- whole processes

struct ProcessFigures {
    double wallMs = 0;
    double cpuMs = 0;
    double rssMiB = 0;
    // Stays false unless the process was started, waited for and exited with status 0, so zero
    // figures from a failed start can be told from measured ones.
    bool ok = false;
};

// Builds a child's environment from this process's own, dropping each inherited entry whose name
// is overridden before the overrides are appended. A name thus does not appear twice: with
// SDL_VIDEODRIVER=dummy given, an inherited SDL_VIDEODRIVER=x11 is left out.
std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(overrides.begin(), overrides.end(),
                                          [&](const std::string& o) { return o.substr(0, o.find('=')) == key; });
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

// The pointers lead into the strings' own buffers, so the strings must outlive the result and stay
// unchanged while it is used. The closing null marks the end of the array, as posix_spawn expects
// for both arguments and environment.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Starts `args` with its output going to `output` (or nowhere); the process id, or -1.
pid_t Spawn(std::vector<std::string> args, std::vector<std::string> env, const std::string& output = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens take place in the child, on descriptors 1 and 2, so this process keeps its own
    // output. O_TRUNC makes a second run into the same file replace the first one's text.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto argv = Pointers(args);
    auto envp = Pointers(env);
    pid_t pid = -1;
    // posix_spawn reports failure by a non-zero return and may leave pid unspecified, hence the
    // reset to -1. args[0] must be a path, as PATH is not searched.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

ProcessFigures RunOnce(const std::vector<std::string>& args, const std::vector<std::string>& env,
                       const std::string& output = "/dev/null") {
    ProcessFigures f;
    // The clock starts before the spawn and stops after the wait, so wall time includes creating
    // the process, loading it and its exit.
    const auto start = Clock::now();
    const pid_t pid = Spawn(args, env, output);
    if (pid < 0) return f;
    int status = 0;
    rusage usage{};
    // wait4 also returns the resource usage of this one child; getrusage for children would mix in
    // the runs waited for earlier.
    if (wait4(pid, &status, 0, &usage) != pid) return f;
    f.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // User and system time together: 0.25 s and 0.05 s make 300 ms. On several threads this can
    // exceed the wall time.
    f.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    // Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB.
    f.rssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // A child ended by a signal has no exit status and counts as failed too.
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}

// `envFor(i)` gives run i its environment (a fresh cache folder for cold starts).
ProcessFigures MedianOf(int runs, const std::vector<std::string>& args,
                        const std::function<std::vector<std::string>(int)>& envFor) {
    std::vector<double> wall, cpu, rss;
    ProcessFigures m;
    m.ok = true;
    for (int i = 0; i < runs; ++i) {
        const ProcessFigures f = RunOnce(args, envFor(i));
        // One failed run marks the whole set, though its figures still enter the medians; Main
        // prints a note under the table in that case.
        m.ok = m.ok && f.ok;
        wall.push_back(f.wallMs);
        cpu.push_back(f.cpuMs);
        rss.push_back(f.rssMiB);
    }
    // Each median is taken on its own, so the three figures may come from different runs.
    m.wallMs = Median(wall);
    m.cpuMs = Median(cpu);
    m.rssMiB = Median(rss);
    return m;
}

std::string Joined(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

// ---- frames in this process

struct Game {
    // The paths and preferences are set up before the engine exists, and the components are
    // registered before the scene is loaded. The constructor does not throw on a failed load but
    // records it in loaded, which callers check before they look for objects.
    Game(const std::filesystem::path& data, Vector2Int size) {
        Paths::SetPersistentDataPath(data);
        Paths::SetAssetsPath(VARUNEL_ASSETS_DIR);
        Preferences::Open(data / "preferences.json");
        GameManager::isShowLogo = false;
        RegisterAppComponents();
        auto made = std::make_unique<OffscreenBackend>(size);
        // The plain pointer is taken before ownership moves into the engine; it is valid only as
        // long as the engine lives.
        backend = made.get();
        engine = std::make_unique<Engine>(std::move(made));
        loaded = SceneManager::LoadSceneNow(engine->world(), "main").ok();
    }
    ~Game() {
        // The engine goes first, so that saves queued up to its end are included in the wait.
        // Without the wait the writer thread could still be using the data folder when Main
        // removes it.
        engine.reset();
        SaveManager::WaitForPendingWrites();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
    double TimedFrame() {
        const auto start = Clock::now();
        engine->Step(kFrame);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }

    OffscreenBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
    bool loaded = false;
};

struct FrameFigures {
    double changingUs = 0;
    double idleUs = 0;
    std::string note;  // how the game's changing frames were drawn
};

// Times the idle title first, since showing the dialogue changes the picture for the rest of this
// Game's life. If the scene does not load, the figures stay 0 and the note empty.
FrameFigures GameFrames(const std::filesystem::path& data, Vector2Int size, int frames) {
    FrameFigures f;
    Game game(data, size);
    if (!game.loaded) return f;
    game.Frames(240);  // past the logo, the title settled
    std::vector<double> idle;
    for (int i = 0; i < frames; ++i) idle.push_back(game.TimedFrame());
    f.idleUs = Median(idle);

    TextDialogue* dialogue = game.engine->world().Find("Canvas/TextDialogue")->GetComponent<TextDialogue>();
    dialogue->normalTime = 0;  // a character every frame: every measured frame changes
    const std::string line = "考场里很安静，只听得见笔尖划过纸面的声音。窗外的蝉叫了一整个夏天，今天忽然不叫了。";
    dialogue->Show(line);
    game.Frames(30);
    std::vector<double> changing;
    const Rasterizer* rasterizer = game.backend->rasterizer();
    // The rasterizer's counters run on from the engine's start, so the values before the loop are
    // subtracted to count the timed frames alone.
    const int drawnBefore = rasterizer->framesDrawn(), inPartBefore = rasterizer->framesDrawnInPart();
    while (static_cast<int>(changing.size()) < frames) {
        // The line has about forty characters and is printed far faster than 300 frames pass, so
        // it is shown again whenever it ends. The restart happens outside TimedFrame, though the
        // next frame bears any work it causes there.
        if (!dialogue->isPrinting) {
            dialogue->messages.clear();
            dialogue->Show(line);
        }
        changing.push_back(game.TimedFrame());
    }
    f.changingUs = Median(changing);
    f.note = "drawn " + std::to_string(rasterizer->framesDrawn() - drawnBefore) + " of " + std::to_string(frames) +
             ", " + std::to_string(rasterizer->framesDrawnInPart() - inPartBefore) + " of them only where they changed";
    return f;
}

struct ScriptFigures {
    double loadMs = 0;  // the scene load before the first frame
    double longestMs = 0;
    long longestFrame = 0;
    long frames = 0;
    std::string error;
};

// The screens script from a cold start (this must run before anything else in the process has drawn).
ScriptFigures ScriptLongestFrame(const std::filesystem::path& data, Vector2Int size) {
    ScriptFigures f;
    std::ifstream in(std::string(VARUNEL_SOURCE_DIR) + "/tests/app/main/screens.txt");
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // This clock covers the whole Game constructor: preferences, component registration and engine
    // creation as well as the scene load.
    const auto start = Clock::now();
    Game game(data, size);
    f.loadMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!game.loaded) {
        f.error = "the main scene does not load";
        return f;
    }
    ScriptOptions options;
    options.outputDir = data / "shots";
    options.label = "screens.txt";
    // The script runner advances the game through this function, which is how its frames get
    // timed. It holds f and game by reference, and both outlive the run.
    options.runFrame = [&] {
        const auto frameStart = Clock::now();
        game.engine->Step(kFrame);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
        ++f.frames;
        // The count is raised before this test, so frames are numbered from 1; of equally long
        // frames the earliest is kept.
        if (ms > f.longestMs) {
            f.longestMs = ms;
            f.longestFrame = f.frames;
        }
    };
    const ScriptResult result = ScriptRunner::Run(*game.engine, script, options);
    if (!result) f.error = result.error;
    return f;
}

// Runs the floor program with its output in a scratch file, then reads two labelled numbers, as in
// "changing_us 812.5 idle_us 640.0". A failed run, a missing number or a different label gives no
// result.
std::optional<FrameFigures> FloorFrames(const std::string& font, Vector2Int size, const std::vector<std::string>& env,
                                        const std::filesystem::path& scratch) {
    const std::string out = (scratch / "floor_frames.txt").string();
    // The 300 here matches the frame count Main passes to GameFrames, so both medians rest on
    // equally many frames.
    const ProcessFigures run = RunOnce({VARUNEL_FLOOR_EXE, font, "--size", std::to_string(size.x), std::to_string(size.y),
                                        "--frames", "300"},
                                       env, out);
    std::ifstream in(out);
    std::string changing, idle;
    FrameFigures f;
    if (!run.ok || !(in >> changing >> f.changingUs >> idle >> f.idleUs) || changing != "changing_us" ||
        idle != "idle_us") {
        return std::nullopt;
    }
    return f;
}

// ---- idle CPU under Xvfb

std::optional<double> CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself hold spaces or brackets, so fields are
    // counted from the last closing one. An empty text, as when the process is gone, ends here.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < stat.size()) {
        const std::size_t space = stat.find(' ', at);
        fields.push_back(stat.substr(at, space - at));
        if (space == std::string::npos) break;
        at = space + 1;
    }
    if (fields.size() < 13) return std::nullopt;  // utime and stime are the 12th and 13th after the name
    // Both fields are in clock ticks: at 100 ticks a second, 1500 and 300 make 18 s.
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct IdleFigures {
    std::optional<double> percent;
    std::string note;
};

// Starts a virtual display, runs the windowed game on it, samples its CPU time twice and stops
// both processes. When nothing could be measured, percent stays empty and Main prints the note
// instead.
IdleFigures IdleTitleCpu(const std::filesystem::path& scratch, double seconds) {
    IdleFigures f;
    const char* xvfb = "/usr/bin/Xvfb";
    if (access(xvfb, X_OK) != 0) {
        f.note = "Xvfb is not installed (apt-get install xvfb)";
        return f;
    }
    int fds[2];
    // Xvfb picks a free display itself and writes its number to the descriptor named by -displayfd
    // once it is ready. Reading the pipe therefore both waits for the server and learns the
    // number.
    if (pipe(fds) != 0) return f;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                                  "-nolisten", "tcp"};
    auto argv = Pointers(args);
    pid_t server = -1;
    posix_spawn(&server, xvfb, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // This process must drop its copy of the write end; otherwise the read below would never see
    // end of file if the server quit without writing.
    close(fds[1]);
    char display[16] = {};
    const ssize_t got = server > 0 ? read(fds[0], display, sizeof display - 1) : -1;
    close(fds[0]);
    if (got <= 0) {
        f.note = "Xvfb did not start";
        if (server > 0) kill(server, SIGTERM), waitpid(server, nullptr, 0);
        return f;
    }
    // The number arrives with a newline, so "99\n" becomes DISPLAY=:99. The buffer's last byte is
    // never read into, which keeps it terminated for strcspn.
    const std::string number = std::string(display, static_cast<std::size_t>(got)).substr(0, std::strcspn(display, "\n"));
    const std::vector<std::string> env = Environment({"DISPLAY=:" + number, "SDL_VIDEODRIVER=x11",
                                                      "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"});
    const pid_t game = Spawn({VARUNEL_GAME_EXE, "--data-dir", (scratch / "idle-data").string()}, env);
    if (game > 0) {
        std::this_thread::sleep_for(std::chrono::seconds(4));  // the logo, then the title
        const auto before = CpuSeconds(game);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const auto after = CpuSeconds(game);
        // A share of one core: 0.5 s of CPU over 20 s is 2.5 %, and several busy threads could
        // pass 100 %.
        if (before && after) f.percent = (*after - *before) / seconds * 100.0;
        // The game is stopped and waited for before its display server goes, so it does not lose
        // the display while running.
        kill(game, SIGTERM);
        waitpid(game, nullptr, 0);
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return f;
}

// ---- printing

void Row(const char* what, double game, double floor, const char* unit) {
    // The ratio is game over floor: 120 ms against 80 ms prints 1.50x. A floor figure of 0, as
    // after a failed floor run, prints 0.00x rather than dividing by zero.
    std::printf("  %-44s %10.2f %10.2f %s  %6.2fx\n", what, game, floor, unit, floor > 0 ? game / floor : 0.0);
}

int Main(int argc, char** argv) {
    int runs = 7;
    double idleSeconds = 20;
    // An option needs a value after it, so a last argument standing alone is ignored. Text that is
    // not a number reads as 0 and is raised to 1.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--idle-seconds") == 0) idleSeconds = std::max(1.0, std::atof(argv[++i]));
    }
    // A writable array, because mkdtemp replaces the X characters in place with the name it
    // creates.
    char pattern[] = "/tmp/varunel-side-by-side-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const std::filesystem::path scratch = pattern;
    const std::optional<FontFace> font = FindCjkFont();
    if (!font) {
        std::fprintf(stderr, "no CJK font found\n");
        return 1;
    }
    const std::vector<std::string> env = Environment({"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                                                      "XDG_CACHE_HOME=" + (scratch / "cache").string()});
    const std::string data = (scratch / "data").string();
    const std::string shot = (scratch / "shot.png").string();

    std::printf("varunel beside the floor program; whole processes: median of %d, dummy video driver, software renderer\n",
                runs);
    std::printf("  %-44s %10s %10s\n", "", "game", "floor");
    const std::vector<std::string> floorArgs{VARUNEL_FLOOR_EXE, font->path};
    const std::vector<std::string> windowed{VARUNEL_GAME_EXE, "--frames", "1", "--data-dir", data};
    const std::vector<std::string> offscreen{VARUNEL_GAME_EXE, "--screenshot", shot, "--size", "540x960",
                                             "--frames", "1", "--data-dir", data};
    const std::vector<std::string> headless{VARUNEL_GAME_EXE, "--headless", "--frames", "1", "--data-dir", data};
    const auto same = [&](int) { return env; };
    // Each run gets a folder of its own, cold-cache-0, cold-cache-1 and so on; with a shared one,
    // only the first run would find it empty.
    const auto freshCache = [&](int i) {
        return Environment({"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                            "XDG_CACHE_HOME=" + (scratch / ("cold-cache-" + std::to_string(i))).string()});
    };
    // Its figures are thrown away. It must come before the windowed runs, and the cold runs reuse
    // its data folder, so they differ from the windowed ones only in the cache.
    RunOnce(windowed, env);  // the first start of an install writes its settings and fills the picture cache
    const ProcessFigures floor = MedianOf(runs, floorArgs, same);
    const ProcessFigures win = MedianOf(runs, windowed, same);
    const ProcessFigures cold = MedianOf(runs, windowed, freshCache);
    const ProcessFigures off = MedianOf(runs, offscreen, same);
    const ProcessFigures head = MedianOf(runs, headless, same);
    Row("start to first frame and exit, wall", win.wallMs, floor.wallMs, "ms");
    Row("start to first frame and exit, CPU", win.cpuMs, floor.cpuMs, "ms");
    Row("  the same with an empty picture cache, wall", cold.wallMs, floor.wallMs, "ms");
    Row("  the same with an empty picture cache, CPU", cold.cpuMs, floor.cpuMs, "ms");
    Row("peak RSS, windowed (software)", win.rssMiB, floor.rssMiB, "MiB");
    Row("peak RSS, offscreen 540x960 (--screenshot)", off.rssMiB, floor.rssMiB, "MiB");
    Row("peak RSS, headless", head.rssMiB, floor.rssMiB, "MiB");
    if (!floor.ok || !win.ok || !cold.ok || !off.ok || !head.ok) std::printf("  (a run exited with an error)\n");
    std::printf("  commands: %s | %s | %s | %s\n", Joined(floorArgs).c_str(), Joined(windowed).c_str(),
                Joined(offscreen).c_str(), Joined(headless).c_str());

    std::printf("frames, software, median frame\n");
    // Kept ahead of the GameFrames calls, which draw in this same process and would end the cold
    // start the script needs.
    const ScriptFigures script = ScriptLongestFrame(scratch / "script-data", {540, 960});
    for (Vector2Int size : {Vector2Int{540, 960}, Vector2Int{1080, 1920}}) {
        const FrameFigures game = GameFrames(scratch / ("frames-data-" + std::to_string(size.x)), size, 300);
        // Without a floor result the figures become 0, and the game's own are still printed.
        const FrameFigures floorFrames = FloorFrames(font->path, size, env, scratch).value_or(FrameFigures{});
        const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y);
        Row(("changing frame (dialogue printing), " + at).c_str(), game.changingUs, floorFrames.changingUs, "us");
        std::printf("    (%s)\n", game.note.c_str());
        Row(("idle frame (title), " + at).c_str(), game.idleUs, floorFrames.idleUs, "us");
    }
    if (script.error.empty()) {
        std::printf("  longest frame of the new-game script at 540x960, no picture cache: %.2f ms (frame %ld of %ld; "
                    "the scene load before the first frame: %.2f ms)\n",
                    script.longestMs, script.longestFrame, script.frames, script.loadMs);
    } else {
        std::printf("  the new-game script failed: %s\n", script.error.c_str());
    }

    const IdleFigures idle = IdleTitleCpu(scratch, idleSeconds);
    if (idle.percent) {
        std::printf("idle CPU of the windowed title under Xvfb over %.0f s: %.2f %% of a core\n", idleSeconds, *idle.percent);
    } else {
        std::printf("idle CPU of the windowed title: not measured (%s)\n", idle.note.c_str());
    }
    std::error_code ignored;
    // With an error code passed in, a failed removal does not throw, and the program still returns
    // 0.
    std::filesystem::remove_all(scratch, ignored);
    return 0;
}

}  // namespace
}  // namespace varunel

int main(int argc, char** argv) { return varunel::Main(argc, argv); }
