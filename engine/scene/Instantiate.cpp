/*
 * Copies a live object tree, or builds a prefab file, and attaches the result under a parent. A
 * live copy takes two passes: CopyTree creates the objects and components and records each
 * original with its copy in the CopyContext, then the registered field copies run over the
 * collected pairs. Both passes work beneath a temporary inactive object, and the finished copy
 * moves to its parent before that object is destroyed.
 */
#include "engine/scene/Instantiate.h"

#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/CopyContext.h"
#include "engine/scene/SceneLoader.h"

namespace varunel {
namespace {

struct ComponentPair {
    const Component* original;
    Component* copy;
    const ComponentType* type;
};

void CopyRect(const RectTransform& from, RectTransform& to) {
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.anchoredPosition = from.anchoredPosition;
    to.sizeDelta = from.sizeDelta;
    to.localScale = from.localScale;
    to.localRotation = from.localRotation;
}

// Makes the objects and the (still default) components of the copy; fields are copied afterwards, once
// every copy exists for references to be remapped to.
GameObject& CopyTree(const GameObject& original, GameObject& parent, CopyContext& ctx,
                     std::vector<ComponentPair>& pairs, std::set<std::string>& warned) {
    GameObject& copy = parent.CreateChild(original.name());
    // This is the object's own flag; the inactive staging object above is what keeps an active
    // copy from waking early.
    copy.SetActive(original.activeSelf());
    CopyRect(original.rectTransform(), copy.rectTransform());
    ctx.Map(original, copy);
    for (std::size_t i = 0; i < original.componentCount(); ++i) {
        const Component* component = original.GetComponentAt(i);
        const ComponentType* type = ComponentRegistry::Find(*component);
        if (type == nullptr) {
            const std::string name = component->typeName();
            // insert reports true only for a new name, so ten objects with the same unregistered
            // type give one warning, naming the first object.
            if (warned.insert(name).second) {
                Log::Warning("Instantiate: " + name + " on \"" + original.path() +
                             "\" is not registered for scenes; the copy goes without it");
            }
            continue;
        }
        Component& made = type->create(copy);
        ctx.Map(*component, made);
        pairs.push_back({component, &made, type});
    }
    // Parents come before their children in pairs, so the field copies run in that order too.
    for (std::size_t i = 0; i < original.childCount(); ++i) CopyTree(*original.GetChild(i), copy, ctx, pairs, warned);
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    World& world = original.world();
    GameObject& staging = world.CreateObject("~instantiating");
    staging.SetActive(false);
    CopyContext ctx;
    std::vector<ComponentPair> pairs;
    std::set<std::string> warned;
    GameObject* copy = nullptr;
    const bool copied = Guarded("Instantiate \"" + original.path() + "\"", [&] {
        copy = &CopyTree(original, staging, ctx, pairs, warned);
        for (const ComponentPair& p : pairs) p.type->copy(*p.original, *p.copy, ctx);
    });
    // Must come before Destroy, or the copy would go with staging. After a failure the partial
    // tree stays there and is destroyed; copy may still be null then.
    if (copied) copy->SetParent(parent);
    Destroy(&staging);
    return copied ? copy : nullptr;
}

GameObject* Instantiate(std::string_view prefabPath, GameObject* parent) {
    // The parent's world wins; the current engine is consulted only when there is no parent.
    World* world = parent != nullptr ? &parent->world() : nullptr;
    if (world == nullptr && Engine::Current() != nullptr) world = &Engine::Current()->world();
    if (world == nullptr) {
        Log::Error("Instantiate \"" + std::string(prefabPath) + "\": no engine is running");
        return nullptr;
    }
    SceneLoadResult result = SceneLoader::BuildPrefab(*world, std::filesystem::path(prefabPath), parent);
    if (!result) {
        Log::Error(result.error);
        return nullptr;
    }
    return result.root();
}

}  // namespace varunel
