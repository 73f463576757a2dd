#include "engine/io/Paths.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace varunel {
namespace {

struct PathState {
    std::filesystem::path data;
    std::filesystem::path assets;
    bool dataCreated = false;
};

PathState& P() {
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
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / "varunel";
    Log::Warning("Paths: neither XDG_DATA_HOME nor HOME is set; keeping data in ./varunel-data");
    return std::filesystem::current_path() / "varunel-data";
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path DefaultAssetsPath() {
    std::error_code ec;
#ifdef VARUNEL_SOURCE_ASSETS_DIR
    // Development builds run from the source tree's assets, so edits show without a copy step.
    const std::filesystem::path source(VARUNEL_SOURCE_ASSETS_DIR);
    if (std::filesystem::is_directory(source, ec)) return source;
#endif
    const std::filesystem::path besideExe = ExecutableFolder() / "assets";
    if (std::filesystem::is_directory(besideExe, ec)) return besideExe;
    Log::Error("Paths: no assets folder found (give one with --assets)");
    return besideExe;
}

}  // namespace

const std::filesystem::path& Paths::PersistentDataPath() {
    PathState& p = P();
    if (p.data.empty()) p.data = DefaultDataPath();
    if (!p.dataCreated) {
        std::error_code ec;
        std::filesystem::create_directories(p.data, ec);
        if (ec) Log::Error("Paths: cannot create the data directory " + p.data.string() + ": " + ec.message());
        p.dataCreated = true;
    }
    return p.data;
}

void Paths::SetPersistentDataPath(const std::filesystem::path& dir) {
    P().data = dir.empty() ? dir : std::filesystem::absolute(dir);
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

}  // namespace varunel
