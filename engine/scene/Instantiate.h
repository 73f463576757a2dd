#pragma once
// Making copies of objects at run time.
//
// Copying an existing object copies its subtree: names, active flags, rectangles, and every component whose
// type is registered (ComponentRegistry.h), field by field through the registered bindings; references
// that point inside the copied subtree are pointed at the copies, references to anything outside keep
// their target. State a component holds outside its registered fields starts from its constructor, and
// unregistered components are left out (with a warning). The copy is not persistent.
//
// Either way the copy is built inactive, wired, then attached, so its Awake sees its fields set.

#include <string_view>

namespace varunel {

class GameObject;

// Copies `original` as the last child of `parent` (null: the top level of original's world).
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
// Builds the prefab file `prefabPath` ("prefabs/button.json") as the last child of `parent` (null: the
// top level of the current engine's world). Null on failure, with the loader's message logged as an error.
GameObject* Instantiate(std::string_view prefabPath, GameObject* parent = nullptr);

}  // namespace varunel
