#pragma once
// The executable's command line.

#include <optional>
#include <string>
#include <vector>

namespace varunel {

// The game time one frame advances, in seconds, where frames are stepped rather than timed (headless, offscreen,
// scripts and the browser's script runs).
inline constexpr double kFrameSeconds = 1.0 / 60.0;

struct AppOptions {
    bool help = false;
    bool headless = false;
    bool sdkFail = false;        // --sdk-fail: every local SDK fails (no adverts, the kit's error)
    std::optional<long> frames;  // run this many frames then exit; without it, run until asked to stop
    std::string dataDir;         // empty: the XDG default
    std::string cacheDir;        // empty: the XDG default
    std::string assetsDir;       // empty: the built-in default
    std::string scene = "main";
    std::string screenshot;              // non-empty: draw offscreen, write this PNG after the frames, exit
    int width = 1080, height = 1920;     // --size: the offscreen (and headless) screen in pixels
    std::string script;                  // non-empty: play this input script, then exit (1 when it fails)
    std::string screenshotDir;           // where a script's screenshots go; given alone it also picks offscreen
    std::string font;                    // --font: a font file used instead of the CJK font fontconfig finds
    std::optional<std::string> language; // --lang: the localisation table's language for this run
    std::optional<std::string> channel;  // --channel: run as this channel instead of the build's
    std::optional<std::string> onlineConfig;  // --online-config: base address of the online documents
};

// Fills `options` from argv (flags as "--frames 60" or "--frames=60"). On a bad command line returns false
// with the reason in `error`; the caller prints it with the usage and exits 2.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& options, std::string& error);

// The text --help prints.
std::string AppUsage();

}  // namespace varunel
