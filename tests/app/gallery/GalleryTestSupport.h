#pragma once
// Shared by the gallery tests: an engine (headless, or offscreen at a size) with the real gallery scene
// loaded from the source tree's assets.

#include <gtest/gtest.h>

#include <memory>

#include "app/AppComponents.h"
#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/scene/SceneManager.h"

namespace varunel::gallery_testing {

// Loads the gallery into `engine`'s world; fails the calling test when it does not load.
inline void LoadGallery(Engine& engine) {
    Paths::SetAssetsPath(VARUNEL_ASSETS_DIR);
    RegisterAppComponents();
    const SceneLoadResult loaded = SceneManager::LoadSceneNow(engine.world(), "gallery");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
}

}  // namespace varunel::gallery_testing
