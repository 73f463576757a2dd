/*
 * Reads whole text assets from disk on request and names the fields of UsefulAssets for the scene
 * data.
 */
#include "game/UsefulAssets.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace varunel {

std::string UsefulAssets::ReadText(const AssetPath& asset) {
    // An unset path gives an empty text without an error line, unlike a file that cannot be
    // opened.
    if (asset.empty()) return {};
    std::ifstream in(asset.FullPath(), std::ios::binary);
    if (!in) {
        Log::Error("UsefulAssets: cannot read " + asset.path);
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Describe(Fields<UsefulAssets>& f) {
    f.Field("levelData", &UsefulAssets::levelData)
        .Field("langAsset", &UsefulAssets::langAsset)
        .Field("scoreAsset", &UsefulAssets::scoreAsset)
        .Field("normalButtonClickAudio", &UsefulAssets::normalButtonClickAudio);
}

}  // namespace varunel
