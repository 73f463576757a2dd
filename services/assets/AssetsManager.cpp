/*
 * Holds the part of the asset cache that does not depend on the asset type: the map shared by the
 * LoadAssets instantiations, its clearing, and the messages for a load that could not start.
 */
#include "services/assets/AssetsManager.h"

namespace varunel {

// Built on first use, so static initialisation order does not matter.
std::map<std::type_index, AssetsManager::PathMap>& AssetsManager::assetsCache() {
    static std::map<std::type_index, PathMap> cache;
    return cache;
}

void AssetsManager::UnloadCache() { assetsCache().clear(); }

void AssetsManager::ReportStartFailure(const std::string& path, const std::string& error) {
    Log::Error("AssetsManager: the load could not start: " + error);
    Log::Error("AssetsManager: path \"" + path + "\"");
    Log::Error("AssetsManager: check that the path names a file under the assets folder and that the game "
               "is running with its assets folder set (--assets)");
}

}  // namespace varunel
