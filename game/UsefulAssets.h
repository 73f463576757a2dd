#pragma once
// The text assets the scene hands the game manager (level data, localisation table, score table) and a
// default button sound. Texts are read from the files when asked for.

#include <string>

#include "engine/scene/AssetPath.h"
#include "engine/scene/Fields.h"
#include "services/audio/AudioObject.h"

namespace varunel {

struct UsefulAssets {
    AssetPath levelData;
    AssetPath langAsset;
    AssetPath scoreAsset;
    AudioObject normalButtonClickAudio;

    // The whole file under the assets root; "" with one error line naming the file when it cannot be read.
    static std::string ReadText(const AssetPath& asset);
};

void Describe(Fields<UsefulAssets>& f);

}  // namespace varunel
