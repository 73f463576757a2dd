/*
 * Works out the data and assets folders on first use and keeps them in one shared state. An empty
 * path there means "not resolved yet", which is how passing an empty path to a setter brings the
 * default back. The getters return references into that state, so a later setter call changes what
 * an earlier reference shows.
 */
#include "engine/io/Paths.h"

#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"

namespace varunel {
namespace {

struct PathState {
    std::filesystem::path data;
    std::filesystem::path assets;
    bool dataCreated = false;
};

PathState& P() {
    // Built at the first call, so it is ready even when used during static initialisation.
    static PathState state;
    return state;
}

std::filesystem::path DefaultDataPath() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "varunel";
    }
    const char* home = std::getenv("HOME");
    // With HOME=/home/user this gives /home/user/.local/share/varunel.
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / "varunel";
    Log::Warning("Paths: neither XDG_DATA_HOME nor HOME is set; keeping data in ./varunel-data");
    return std::filesystem::current_path() / "varunel-data";
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // On failure the path is empty, and FindAssetsPath then skips the candidate beside the
    // executable.
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path DefaultAssetsPath() {
    // Each location the build does not define stays empty and is skipped by the search.
    AssetsSearch search;
    search.executableDir = ExecutableFolder();
#ifdef VARUNEL_ASSETS_FROM_BINDIR
    search.fromExecutable = VARUNEL_ASSETS_FROM_BINDIR;
#endif
#ifdef VARUNEL_INSTALL_ASSETS_DIR
    search.installDir = VARUNEL_INSTALL_ASSETS_DIR;
#endif
#ifdef VARUNEL_SOURCE_ASSETS_DIR
    search.sourceDir = VARUNEL_SOURCE_ASSETS_DIR;
#endif
    std::filesystem::path found = FindAssetsPath(search);
    if (found.empty()) {
        Log::Error("Paths: no assets folder found (give one with --assets)");
        return search.executableDir / search.fromExecutable;
    }
    Log::Info("Paths: assets from " + found.string());
    return found;
}

}  // namespace

const std::filesystem::path& Paths::PersistentDataPath() {
    PathState& p = P();
    if (p.data.empty()) p.data = DefaultDataPath();
    if (!p.dataCreated) {
        std::error_code ec;
        std::filesystem::create_directories(p.data, ec);
        if (ec) Log::Error("Paths: cannot create the data directory " + p.data.string() + ": " + ec.message());
        // Set even when creation failed, so the error is logged once per chosen directory and not
        // at each call.
        p.dataCreated = true;
    }
    return p.data;
}

void Paths::SetPersistentDataPath(const std::filesystem::path& dir) {
    // A relative path is fixed against the working directory of this moment, so changing that
    // directory later does not move the data.
    P().data = dir.empty() ? dir : std::filesystem::absolute(dir);
    // Makes the next PersistentDataPath call create the new directory.
    P().dataCreated = false;
}

const std::filesystem::path& Paths::AssetsPath() {
    PathState& p = P();
    if (p.assets.empty()) p.assets = DefaultAssetsPath();
    return p.assets;
}

void Paths::SetAssetsPath(const std::filesystem::path& dir) {
    P().assets = dir.empty() ? dir : std::filesystem::absolute(dir);
}

std::filesystem::path FindAssetsPath(const AssetsSearch& search) {
    if (!search.explicitDir.empty()) return search.explicitDir;
    std::filesystem::path besideExe;
    // Both parts are required, because joining with an empty one would still give a non-empty path
    // and add a wrong candidate to the search.
    if (!search.executableDir.empty() && !search.fromExecutable.empty()) {
        besideExe = search.executableDir / search.fromExecutable;
    }
    // as_const gives all three pointers the same type, which the braced list needs.
    for (const std::filesystem::path* dir : {&std::as_const(besideExe), &search.installDir, &search.sourceDir}) {
        std::error_code ec;
        if (dir->empty() || !std::filesystem::is_directory(*dir / "scenes", ec)) continue;
        // Resolves links and dot segments, so /opt/game/bin/../share becomes /opt/game/share if no
        // links are involved; on an error the path is returned as it was built.
        const std::filesystem::path real = std::filesystem::weakly_canonical(*dir, ec);
        return ec ? *dir : real;
    }
    return {};
}

}  // namespace varunel
