/*
 * Finds or creates the top-level object that holds SDK windows and keeps it last among its
 * siblings. Show goes through Of and Raise before it builds the prefab under the layer, and Awake
 * subscribes Raise to scene loads.
 */
#include "platform/overlay/SdkLayer.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"

namespace varunel {

SdkLayer& SdkLayer::Of(World& world) {
    for (std::size_t i = 0; i < world.rootCount(); ++i) {
        GameObject* root = world.GetRoot(i);
        // A layer already being destroyed is passed over, so callers do not get one about to
        // vanish.
        if (root->name() != kObjectName || root->IsDestroying()) continue;
        if (SdkLayer* layer = root->GetComponent<SdkLayer>()) return *layer;
    }
    GameObject& object = world.CreateObject(kObjectName);
    object.SetPersistent(true);
    RectTransform& rect = object.rectTransform();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // With the anchors at opposite corners, a zero size difference makes the rect match its parent
    // exactly.
    rect.sizeDelta = {0, 0};
    return object.AddComponent<SdkLayer>();
}

GameObject* SdkLayer::Show(std::string_view prefabPath) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("SdkLayer: no engine is running to show " + std::string(prefabPath));
        return nullptr;
    }
    SdkLayer& layer = Of(engine->world());
    layer.Raise();
    return Instantiate(prefabPath, &layer.gameObject());
}

void SdkLayer::Raise() { gameObject().SetAsLastSibling(); }

void SdkLayer::Awake() {
    // Held as a member because dropping the subscription takes the handler off.
    sceneLoaded_ = SceneManager::SceneLoaded() += [this](const SceneLoadResult&) { Raise(); };
}

}  // namespace varunel
