#pragma once
// Scene names of the mini-game runtime: "CommonGameUI" and "ContactRelay"; concrete levels register their
// own type with RegisterLevelObject, which binds the fields every level has (timeLimit, lifeMax,
// sceneAsset, gameUI).

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "levels/minigame/LevelObject.h"

namespace varunel {

void RegisterMiniGameComponents();

template <class Level>
Fields<Level>& RegisterLevelObject(std::string name) {
    return ComponentRegistry::Register<Level>(std::move(name))
        .Field("timeLimit", &LevelObject::timeLimit)
        .Field("lifeMax", &LevelObject::lifeMax)
        .Field("sceneAsset", &LevelObject::sceneAsset)
        .Field("gameUI", &LevelObject::gameUI);
}

}  // namespace varunel
