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

    // The assets root: --assets, else the first folder of the default search (FindAssetsPath) that holds
    // scenes; the result is kept.
    static const std::filesystem::path& AssetsPath();
    // An empty path goes back to the default.
    static void SetAssetsPath(const std::filesystem::path& dir);
};

// Where the assets root may be, in the order it is looked for. Empty members are skipped.
struct AssetsSearch {
    std::filesystem::path explicitDir;     // --assets: taken as given, never checked
    std::filesystem::path executableDir;   // the folder of the running executable
    std::filesystem::path fromExecutable;  // the installed assets relative to the executable's folder
    std::filesystem::path installDir;      // the installed assets under the install prefix
    std::filesystem::path sourceDir;       // the source tree's assets (development builds)
};

// The explicit folder if given, else the first of executableDir/fromExecutable, installDir and sourceDir
// that holds a "scenes" folder; empty when none does. Moving an installed tree keeps working because the
// executable-relative place is tried before the compiled-in prefix.
std::filesystem::path FindAssetsPath(const AssetsSearch& search);

}  // namespace varunel
