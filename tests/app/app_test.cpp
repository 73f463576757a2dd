/*
 * Starts the built program as a child process and judges it by its exit code, its output and the
 * files it leaves behind. The process tests go through the fixture's Run, which builds one shell
 * command, sends both output streams to files in the scratch folder and reads them back once the
 * program has ended. The expected codes tell two kinds of failure apart: 1 when a run cannot do
 * its work, such as loading a scene or writing a screenshot, and 2 when the command line is
 * refused. The last test calls the option parser directly, without a process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    // Lies outside the range of real exit codes (0 to 255), so a run without a normal exit fails
    // every comparison with an expected code.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as empty text rather than raising an error, so a missing
// output file looks the same as a silent run.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the built executable with `args` (no shell metacharacters in them), capturing its output.
class AppTest : public ::testing::Test {
protected:
    // `env` is put before the command as-is ("env -u DISPLAY" and the like).
    RunResult Run(const std::vector<std::string>& args, const std::string& env = {}) {
        // Rendered pictures are cached in the scratch folder, not the user's cache.
        std::string command = "XDG_CACHE_HOME='" + (dir_ / "cache").string() + "' " + env + " '" + VARUNEL_EXECUTABLE + "'";
        // Each argument is quoted on its own: {"--size", "10x"} reaches the program as two
        // arguments, {"--size=0x10"} as one.
        for (const std::string& a : args) command += " '" + a + "'";
        // Both files are truncated by each run, so a test that runs the program twice reads only
        // the latest output. Input from /dev/null ends at once instead of waiting on a terminal.
        command += " >'" + (dir_ / "out.txt").string() + "' 2>'" + (dir_ / "err.txt").string() + "' </dev/null";
        // Blocks until the program has ended, which is why the output files are complete when they
        // are read below. The result is a wait status, not the exit code: on Linux an exit code of
        // 2 arrives as 0x0200 and has to be unpacked.
        const int status = std::system(command.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadText(dir_ / "out.txt");
        r.err = ReadText(dir_ / "err.txt");
        return r;
    }

    // The parent folders come first because an ofstream does not create them. The temporary stream
    // closes at the end of its statement, so the text is on file before a later Run reads it.
    void WriteFile(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Must stay above `dir_`: members are initialised in the order they are declared, and `dir_`
    // takes its path from this one.
    testing::ScratchDir scratch_{"app"};
    const fs::path dir_ = scratch_.Path();
};

TEST_F(AppTest, HeadlessRunOfTheMainSceneExitsCleanly) {
    const fs::path data = dir_ / "data";
    const RunResult r = Run({"--headless", "--frames", "60", "--data-dir", data.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The real main scene loads without faults: informational lines only (such as the font chosen).
    for (const char* kind : {"[warning]", "[error]", "[assertion]", "[exception]"})
        EXPECT_EQ(r.err.find(kind), std::string::npos) << r.err;
    // The test never creates this folder itself, so finding it shows that the run did.
    EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(AppTest, WithoutADisplayTheWindowedRunDrawsOffscreenInstead) {
    // Both variables are removed because either could offer a display on a developer's machine,
    // DISPLAY through X11 and WAYLAND_DISPLAY through Wayland.
    const RunResult r = Run({"--frames=3", "--data-dir", (dir_ / "data").string()},
                            "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("no display; drawing offscreen instead"), std::string::npos) << r.err;
}

TEST_F(AppTest, ScreenshotRunsTheFramesOffscreenAndWritesAPng) {
    const fs::path shot = dir_ / "shot.png";
    // 216x384 is the default 1080x1920 divided by five, so a picture of this size also shows that
    // --size was obeyed.
    const RunResult r = Run({"--screenshot", shot.string(), "--frames", "3", "--size", "216x384", "--data-dir",
                             (dir_ / "data").string()},
                            "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto png = LoadImageFile(shot);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->size(), (Vector2Int{216, 384}));
    EXPECT_EQ(png->PixelAt(0, 0) & 0xff, 0xffu);  // opaque: the whole target is drawn

    // The parent folders of this path do not exist, so the write must fail. No --frames is given
    // either: the run has to end by itself for the test to go on.
    const RunResult unwritable =
        Run({"--screenshot", (dir_ / "no/such/dir/shot.png").string(), "--data-dir", (dir_ / "data").string()});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot write the screenshot"), std::string::npos) << unwritable.err;
}

TEST_F(AppTest, ALanguageTheTableLacksIsRefusedNamingTheOnesItHas) {
    const std::string data = (dir_ / "data").string();
    const RunResult unknown = Run({"--lang", "fr", "--headless", "--frames", "1", "--data-dir", data});
    EXPECT_EQ(unknown.exitCode, 2);
    // The expected line spells out the table's languages, so adding one to the table changes this
    // text too.
    EXPECT_NE(unknown.err.find("varunel: --lang \"fr\": the language table has no such language (it has: cn, en)\n"),
              std::string::npos)
        << unknown.err;
    // The same command with a language from the table succeeds, which pins the refusal above on
    // the value "fr" alone.
    const RunResult known = Run({"--lang", "en", "--headless", "--frames", "1", "--data-dir", data});
    EXPECT_EQ(known.exitCode, 0) << known.err;
}

TEST_F(AppTest, SceneThatDoesNotLoadEndsTheRunWithItsMessage) {
    const fs::path assets = dir_ / "assets";
    // Written as scenes/main.json because "main" is the default scene: the first run below needs
    // no --scene to reach it.
    WriteFile(assets / "scenes/main.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Nope"}]}]})");
    const std::string data = (dir_ / "data").string();

    const RunResult broken = Run({"--headless", "--frames", "60", "--assets", assets.string(), "--data-dir", data});
    EXPECT_EQ(broken.exitCode, 1);
    // Compares the whole of standard error, not a part of it, so one extra log line before the
    // message would fail the test.
    EXPECT_EQ(broken.err, "varunel: scenes/main.json: object \"Canvas\": unknown component type \"Nope\"\n");

    // Uses the same assets folder, where only main.json was written, so "other" has no file to
    // load.
    const RunResult missing =
        Run({"--headless", "--frames", "1", "--assets", assets.string(), "--data-dir", data, "--scene", "other"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "varunel: scenes/other.json: file not found\n");
}

TEST_F(AppTest, BadCommandLinesPrintUsageAndExitTwo) {
    // Covers an unknown flag, missing and empty values, a value given to a plain switch, a stray
    // word and malformed or out-of-range sizes. "0x10" has the right form but a width of zero.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--frames=-1"}, {"--headless=yes"}, {"--scene="}, {"main"},
        {"--size", "1080"}, {"--size=0x10"}, {"--size", "10x"}, {"--size", "20000x10"}, {"--size=4x4x4"},
        {"--screenshot"}, {"--screenshot="}, {"--font"}, {"--font="}, {"--lang"}, {"--lang="}, {"--channel"},
        {"--channel="},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        const RunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("usage: varunel"), std::string::npos) << r.err;
    }
    // Help that was asked for goes to standard output with code 0, while the refusals above print
    // their usage on standard error.
    const RunResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, AppUsage());
}

TEST(AppOptionsTest, ReadsEveryFlagInBothForms) {
    AppOptions o;
    std::string error;
    // Mixes the two spellings within one list: "--frames=5" carries its value after the equals
    // sign, "--data-dir" takes the next element, "/d".
    ASSERT_TRUE(ParseAppOptions({"--headless", "--frames=5", "--data-dir", "/d", "--assets=/a", "--scene", "s",
                                 "--screenshot", "out.png", "--size=540x960", "--font=/f.ttf", "--lang", "en",
                                 "--channel=Tap"},
                                o, error))
        << error;
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.scene, "s");
    EXPECT_EQ(o.font, "/f.ttf");
    EXPECT_EQ(o.language, "en");
    EXPECT_EQ(o.channel, "Tap");

    AppOptions defaults;
    // An empty list is valid and leaves the defaults in place. Frames, language and channel stay
    // without a value, so "not given" can be told from any value a user might pass.
    ASSERT_TRUE(ParseAppOptions({}, defaults, error));
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.frames.has_value());
    EXPECT_EQ(defaults.scene, "main");
    EXPECT_EQ(defaults.screenshot, "");
    EXPECT_EQ(defaults.width, 1080);
    EXPECT_EQ(defaults.height, 1920);
    EXPECT_FALSE(defaults.language.has_value());
    EXPECT_FALSE(defaults.channel.has_value());

    // "12x" begins with a valid number, so this fails only if the parser insists on using up the
    // whole value.
    EXPECT_FALSE(ParseAppOptions({"--frames", "12x"}, o, error));
    EXPECT_EQ(error, "--frames needs a whole number of frames, got \"12x\"");
}

}  // namespace
}  // namespace varunel
