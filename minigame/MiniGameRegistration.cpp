/*
 * Registers what the catching game's scene needs in one call: the physics and shared mini-game
 * components first, then the game's own manager, start screen, level and basket. Each chained
 * Field adds a key that scene data can set.
 */
#include "minigame/MiniGameRegistration.h"

#include "engine/physics2d/PhysicsRegistration.h"
#include "game/GameRegistration.h"
#include "levels/minigame/MiniGameRegistration.h"
#include "minigame/CatchBasket.h"
#include "minigame/CatchLevel.h"
#include "minigame/MiniGameManager.h"
#include "minigame/MiniGameStart.h"

namespace varunel {

void RegisterCatchGameComponents() {
    RegisterPhysicsComponents();
    RegisterMiniGameComponents();
    RegisterGameManager<MiniGameManager>("MiniGameManager").Field("startPanel", &MiniGameManager::startPanel);
    ComponentRegistry::Register<MiniGameStart>("MiniGameStart")
        .Field("levelName", &MiniGameStart::levelName)
        .Field("playButton", &MiniGameStart::playButton)
        .Field("bestText", &MiniGameStart::bestText);
    // RegisterLevelObject has already bound the four common level fields, so the chain adds those
    // of CatchLevel. spawnY, floorY, minX and maxX are not bound and keep their header defaults
    // unless code changes them.
    RegisterLevelObject<CatchLevel>("CatchLevel")
        .Field("answerPrefab", &CatchLevel::answerPrefab)
        .Field("questionText", &CatchLevel::questionText)
        .Field("messageLabel", &CatchLevel::messageLabel)
        .Field("dropInterval", &CatchLevel::dropInterval)
        .Field("fallSpeed", &CatchLevel::fallSpeed)
        .Field("speedUp", &CatchLevel::speedUp)
        .Field("rightShare", &CatchLevel::rightShare);
    ComponentRegistry::Register<CatchBasket>("CatchBasket")
        .Field("speed", &CatchBasket::speed)
        .Field("keyStep", &CatchBasket::keyStep)
        .Field("minX", &CatchBasket::minX)
        .Field("maxX", &CatchBasket::maxX);
}

}  // namespace varunel
