#pragma once
// Where the game keeps its data and finds its assets; set once by the app from its flags.

#include <filesystem>

namespace varunel {

class Paths {
public:
    // The persistent data directory: $XDG_DATA_HOME/varunel/ (or ~/.local/share/varunel/) unless overridden
    // by --data-dir. Created on first use.
    static const std::filesystem::path& PersistentDataPath();
    // An empty path goes back to the default.
    static void SetPersistentDataPath(const std::filesystem::path& dir);

    // The assets root: --assets, else the source tree's "assets" folder (a compile-time path), else the
    // "assets" folder next to the executable.
    static const std::filesystem::path& AssetsPath();
    // An empty path goes back to the default.
    static void SetAssetsPath(const std::filesystem::path& dir);
};

}  // namespace varunel
