#pragma once
// Builds scenes and prefabs from their JSON files (comments allowed) under the assets root.
//
// A scene file:  {"objects": [ <object>, ... ]}                 its top-level objects
// A prefab file: <object>                                       one object with its subtree
// An object:     {"name": "Title", "active": true, "persistent": false,
//                 "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -40],
//                          "sizeDelta": [0, 120], "localScale": [1, 1], "rotation": 0},
//                 "components": [{"type": "Label", "text": "...", ...}],
//                 "children": [ <object> | {"prefab": "prefabs/button.json", ...overrides} ]}
// Every key but "name" is optional; rect members left out keep their defaults. A prefab entry builds the
// prefab's tree, then applies its own keys over it: "name", "active", "persistent" and rect members replace,
// "components" and "children" are added.
//
// Reference paths: in a scene file they start at a top-level name ("Canvas/Title/StartButton") and, when
// nothing in the file matches, are looked up among the objects already in the world (those kept from
// before a reload). In a prefab file they are relative to the prefab's root object, "." being the root.
//
// The tree is built under a hidden inactive object, so no Awake runs and nothing is visible until every
// field and reference is in place; it is then attached in one step, and Awake/OnEnable run in tree order.
// On any fault nothing is attached (the hidden object is destroyed at the end of the frame) and the result
// carries one message naming the file, the object path and the field.
//
// A top-level entry marked "persistent" is skipped when a persistent top-level object of that name already
// exists, so reloading a scene does not duplicate what the reload kept.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varunel {

class GameObject;
class World;

// What a load built, or why it built nothing.
struct SceneLoadResult {
    std::vector<GameObject*> roots;  // a scene's top-level objects in file order; a prefab's one root
    std::string error;               // empty on success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    GameObject* root() const { return roots.empty() ? nullptr : roots.front(); }
};

class SceneLoader {
public:
    // Builds every object of a scene file now, inside the call (SceneManager::LoadScene is the queued reload).
    // `file` is relative to the assets root ("scenes/main.json") or absolute.
    static SceneLoadResult BuildScene(World& world, const std::filesystem::path& file);
    // The same from text in memory; `label` stands for the file name in messages.
    static SceneLoadResult BuildSceneText(World& world, std::string_view text, const std::string& label);
    // Builds a prefab as the last child of `parent`, or at the top level when `parent` is null.
    static SceneLoadResult BuildPrefab(World& world, const std::filesystem::path& file, GameObject* parent = nullptr);
};

}  // namespace varunel
