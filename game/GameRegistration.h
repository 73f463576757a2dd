#pragma once
// Makes the game-flow components nameable in scene files. Called once at start-up, before the first load.

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "game/GameManager.h"
#include "services/audio/AudioFields.h"

namespace varunel {

void RegisterGameComponents();

// Registers a game manager type (GameManager, or a scene's own kind of it) with the manager's scene fields.
template <class M>
Fields<M>& RegisterGameManager(std::string name) {
    return ComponentRegistry::Register<M>(std::move(name))
        .Field("selectState", &GameManager::selectState)
        .Field("creatActor", &GameManager::creatActor)
        .Field("textDialogue", &GameManager::textDialogue)
        .Field("levelSelect", &GameManager::levelSelect)
        .Field("levelTeach", &GameManager::levelTeach)
        .Field("LogoUI", &GameManager::LogoUI)
        .Field("titlePanel", &GameManager::titlePanel)
        .Field("tipsPanel", &GameManager::tipsPanel)
        .Field("coutDownUI", &GameManager::coutDownUI)
        .Field("examinationPanel", &GameManager::examinationPanel)
        .Field("endPanel", &GameManager::endPanel)
        .Field("percentCurves", &GameManager::percentCurves)
        .Field("interfaceToOnlineConfig", &GameManager::interfaceToOnlineConfig)
        .Field("uiSpeace", &GameManager::uiSpeace)
        .Field("sceneSpeace", &GameManager::sceneSpeace)
        .Field("usefulAssets", &GameManager::usefulAssets)
        .Field("normalBank", &GameManager::normalBank)
        .Field("easyBank", &GameManager::easyBank)
        .Field("tiCount", &GameManager::tiCount);
}

}  // namespace varunel
