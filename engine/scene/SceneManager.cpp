/*
 * Keeps the scene list and the active scene name in one static state and passes the loading on to
 * SceneLoader. The LoadScene overloads lead into each other: an index becomes a name, the name is
 * joined by the running engine's world, and that world queues a call of LoadSceneNow. LoadSceneNow
 * records the name and then tells the listeners.
 */
#include "engine/scene/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace varunel {
namespace {

struct SceneState {
    std::vector<std::string> list{"main"};
    std::string active;
};

SceneState& State() {
    static SceneState state;
    return state;
}

}  // namespace

void SceneManager::SetSceneList(std::vector<std::string> names) { State().list = std::move(names); }

const std::vector<std::string>& SceneManager::sceneList() { return State().list; }

std::filesystem::path SceneManager::ScenePath(std::string_view name) {
    return std::filesystem::path("scenes") / (std::string(name) + ".json");
}

SceneLoadResult SceneManager::LoadSceneNow(World& world, std::string_view name) {
    SceneLoadResult result = SceneLoader::BuildScene(world, ScenePath(name));
    // Set even when the load failed, and before the listeners run, so they already see the new
    // name.
    State().active = std::string(name);
    SceneLoaded().Invoke(result);
    return result;
}

void SceneManager::LoadScene(int index) {
    const auto& list = State().list;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        Log::Error("SceneManager: no scene with index " + std::to_string(index) + " (the list has " +
                   std::to_string(list.size()) + ")");
        return;
    }
    LoadScene(list[static_cast<std::size_t>(index)]);
}

void SceneManager::LoadScene(std::string_view name) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("SceneManager: cannot load scene \"" + std::string(name) + "\" without a running engine");
        return;
    }
    LoadScene(engine->world(), name);
}

void SceneManager::LoadScene(World& world, std::string_view name) {
    // The name is copied because the caller's view may be gone when the queued call runs; the
    // world is held by reference and must still exist then.
    world.RequestSceneReload([&world, scene = std::string(name)] {
        const SceneLoadResult result = LoadSceneNow(world, scene);
        if (!result) Log::Error(result.error);
    });
}

const std::string& SceneManager::activeSceneName() { return State().active; }

Callback<const SceneLoadResult&>& SceneManager::SceneLoaded() {
    static Callback<const SceneLoadResult&> loaded;
    return loaded;
}

}  // namespace varunel
