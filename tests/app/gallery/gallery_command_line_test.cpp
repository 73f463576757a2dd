/*
 * Runs the built program on the gallery scene with a script file and checks how the script's
 * outcome reaches the user: as an exit code, a message or a picture. Run writes the script to
 * check.txt, starts the program without a display and keeps only its standard error. The messages
 * quote that file name with a line number, so renaming the file changes the expected texts.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `varunel --scene gallery --script FILE ...` as a user runs it, with no display.
class GalleryCommandLine : public ::testing::Test {
protected:
    struct Result {
        int exitCode = -1;
        std::string err;
    };
    // Replaces check.txt on every call, and the temporary stream closes before the program starts,
    // so each run sees exactly its own script.
    Result Run(const std::string& script, std::vector<std::string> args) {
        std::ofstream(dir_ / "check.txt") << script;
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(VARUNEL_EXECUTABLE) +
                              "' --scene gallery --script '" + (dir_ / "check.txt").string() + "' --data-dir '" +
                              (dir_ / "data").string() + "'";
        for (const std::string& a : args) command += " '" + a + "'";
        command += " >/dev/null 2>'" + (dir_ / "err.txt").string() + "' </dev/null";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(dir_ / "err.txt")};
    }

    // Declared before `dir_`, which is initialised from it.
    testing::ScratchDir scratch_{"gallery"};
    const fs::path dir_ = scratch_.Path();
};

TEST_F(GalleryCommandLine, APassingScriptExitsZeroAndAFailingOneNamesItsLine) {
    const Result pass = Run("click Gallery/Panel/ClickButton\nexpect text 点了 1 次\n", {"--headless"});
    EXPECT_EQ(pass.exitCode, 0) << pass.err;

    const Result fail = Run("click Gallery/Panel/ClickButton\n# a comment\nexpect text 点了 5 次\n", {"--headless"});
    EXPECT_EQ(fail.exitCode, 1);
    EXPECT_NE(fail.err.find("varunel: check.txt:3: expect text: wanted a text on screen containing \"点了 5 次\""),
              std::string::npos)
        << fail.err;

    const Result bad = Run("clik Gallery\n", {"--headless"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("varunel: check.txt:1: unknown command \"clik\""), std::string::npos) << bad.err;

    // Refused as a command line, hence code 2, where a script that fails or cannot be parsed ends
    // with 1.
    const Result both = Run("frames 1\n", {"--headless", "--frames", "3"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.err.find("--frames cannot be combined with --script"), std::string::npos) << both.err;
}

TEST_F(GalleryCommandLine, AScreenshotDirectoryDrawsOffscreenAndReceivesTheScreenshots) {
    const fs::path shots = dir_ / "shots";
    // The script's path is taken relative to the screenshot directory. The test creates neither
    // that directory nor its "gallery" subfolder, so the program has to make both.
    const Result r = Run("click Gallery/Panel/Mute\nwait 0.2\nscreenshot gallery/after.png\n",
                         {"--screenshot-dir", shots.string(), "--size", "540x960"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto png = LoadImageFile(shots / "gallery/after.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->size(), (Vector2Int{540, 960}));
    // Pixels are packed with red in the highest byte and alpha in the lowest: 2F, 4F, 3F, then FF
    // for opaque.
    EXPECT_EQ(png->PixelAt(4, 4), 0x2F4F3FFFu);  // the chalkboard in the corner
}

}  // namespace
}  // namespace varunel
