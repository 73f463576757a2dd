#pragma once
// The screen layer the local SDKs draw on (videos, the banner, the verification window): one top-level
// object over the whole screen, drawn above everything the game shows. It survives scene reloads and puts
// itself back on top after every load, since a reloaded scene's objects are added after it.

#include <string_view>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"

namespace varunel {

class World;

class SdkLayer : public Behaviour {
public:
    static constexpr const char* kObjectName = "SdkLayer";

    // The layer of `world`, made on first use.
    static SdkLayer& Of(World& world);
    // Builds `prefabPath` on the layer, raised above what the layer shows already. Null when the prefab does
    // not load (the loader logged why) or there is no engine running.
    static GameObject* Show(std::string_view prefabPath);
    // Moves the layer last among the top-level objects, so it draws over them and takes the clicks first.
    void Raise();

protected:
    void Awake() override;

private:
    Subscription sceneLoaded_;
};

}  // namespace varunel
