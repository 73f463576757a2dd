/*
 * Joins asset paths to the assets root and checks them, first by their text and then on disk.
 */
#include "engine/scene/AssetPath.h"

#include "engine/io/Paths.h"

namespace varunel {

std::filesystem::path AssetPath::FullPath() const { return Paths::AssetsPath() / path; }

std::string CheckAssetPath(const std::filesystem::path& root, const std::string& path) {
    const std::filesystem::path relative(path);
    if (relative.is_absolute()) return "asset path \"" + path + "\" must be relative to the assets folder";
    // Compares whole parts: "a..b.png" passes, while "art/../x.png" is refused although it would
    // resolve inside the root.
    for (const auto& part : relative) {
        if (part == "..") return "asset path \"" + path + "\" leaves the assets folder";
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(root / relative, ec)) return "missing asset \"" + path + "\"";
    return {};
}

}  // namespace varunel
