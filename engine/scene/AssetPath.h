#pragma once
// A field naming a file under the assets root, e.g. "art/logo.svg" or "audio/click.wav". The scene loader
// checks that the file exists when it reads the field, so a typo fails the load instead of a later draw.

#include <filesystem>
#include <string>

namespace varunel {

struct AssetPath {
    std::string path;  // relative to the assets root, '/'-separated; empty for "no asset"

    bool empty() const { return path.empty(); }
    // The file on disk under Paths::AssetsPath().
    std::filesystem::path FullPath() const;
    friend bool operator==(const AssetPath&, const AssetPath&) = default;
};

// Why `path` cannot name an asset under `root` ("" when it can): it must be relative, stay inside the
// root and name an existing regular file.
std::string CheckAssetPath(const std::filesystem::path& root, const std::string& path);

}  // namespace varunel
