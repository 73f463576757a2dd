/*
 * Collects the images under an object, asks each for the picture it will need at a given scale,
 * and hands the unmade ones to the asset loader.
 */
#include "engine/assets/PrepareArt.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace varunel {

int PrepareArt(GameObject& root, Engine& engine) {
    // This test comes first so that a backend without a render surface returns before the canvas
    // or loader is asked for.
    if (dynamic_cast<RenderSurface*>(&engine.backend()) == nullptr) return 0;
    return PrepareArt(root, engine.GetSystem<Canvas>().scale(), AssetLoader::Of(engine));
}

int PrepareArt(GameObject& root, float canvasScale, AssetLoader& loader) {
    int queued = 0;
    for (Image* image : root.GetComponentsInChildren<Image>(true)) {
        std::shared_ptr<const Texture> picture = image->PictureAhead(canvasScale);
        if (picture == nullptr || picture->made()) continue;
        loader.Prepare(std::move(picture));
        ++queued;
    }
    return queued;
}

}  // namespace varunel
