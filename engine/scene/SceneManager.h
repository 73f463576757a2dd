#pragma once
// Which scenes the game has and when they are (re)loaded. Scenes are named by build index; index 0 is the
// main scene, "main" → assets/scenes/main.json.
//
// LoadScene is deferred to the end of the frame (after the deferred destroys): every top-level object not
// marked persistent is destroyed, then the scene file is loaded again. Persistent objects and all static
// state survive. When the file no longer loads, the message is logged and the world keeps only the
// persistent objects.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/scene/SceneLoader.h"

namespace varunel {

class World;

class SceneManager {
public:
    // The scene names by build index; {"main"} unless the game sets another list at start-up.
    static void SetSceneList(std::vector<std::string> names);
    static const std::vector<std::string>& sceneList();
    // The file of a scene name, relative to the assets root: "scenes/<name>.json".
    static std::filesystem::path ScenePath(std::string_view name);

    // Loads a scene into `world` at once; the app's first load, whose failure it reports itself.
    static SceneLoadResult LoadSceneNow(World& world, std::string_view name);
    // Queues the reload of scene `index` in the current engine's world for the end of this frame.
    static void LoadScene(int index);
    static void LoadScene(std::string_view name);
    // The same for a given world (tests driving a bare World).
    static void LoadScene(World& world, std::string_view name);

    // The name of the scene loaded last (empty before the first load).
    static const std::string& activeSceneName();
    // After every load, successful or not, with its result.
    static Callback<const SceneLoadResult&>& SceneLoaded();
};

}  // namespace varunel
