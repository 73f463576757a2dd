/*
 * Binds the shared mini-game components to the names and fields that scene data uses for them.
 * Concrete level types are left to RegisterLevelObject.
 */
#include "levels/minigame/MiniGameRegistration.h"

#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/minigame/CommonGameUI.h"
#include "levels/minigame/ContactRelay.h"
#include "services/audio/AudioFields.h"

namespace varunel {

void RegisterMiniGameComponents() {
    // Each string is the key for the member beside it, so renaming a key also means changing the
    // data that uses it. The public data members are bound here; the level link and the
    // subscriptions are private run-time state and stay out.
    ComponentRegistry::Register<CommonGameUI>("CommonGameUI")
        .Field("timeTP", &CommonGameUI::timeTP)
        .Field("scoreTP", &CommonGameUI::scoreTP)
        .Field("lifeTp", &CommonGameUI::lifeTp)
        .Field("timeText", &CommonGameUI::timeText)
        .Field("scoreText", &CommonGameUI::scoreText)
        .Field("lifeText", &CommonGameUI::lifeText)
        .Field("timeJumpText", &CommonGameUI::timeJumpText)
        .Field("scoreJumpText", &CommonGameUI::scoreJumpText)
        .Field("showEndPanelTP", &CommonGameUI::showEndPanelTP)
        .Field("scoreTextEndPanel", &CommonGameUI::scoreTextEndPanel)
        .Field("tower", &CommonGameUI::tower)
        .Field("towerTrans", &CommonGameUI::towerTrans)
        .Field("towerImage", &CommonGameUI::towerImage)
        .Field("towerPercent", &CommonGameUI::towerPercent)
        .Field("downPercent", &CommonGameUI::downPercent)
        .Field("okButton", &CommonGameUI::okButton)
        .Field("closeButton", &CommonGameUI::closeButton)
        .Field("towerColor", &CommonGameUI::towerColor)
        .Field("towerAnimTime", &CommonGameUI::towerAnimTime)
        .Field("levelEndTween", &CommonGameUI::levelEndTween)
        .Field("endAudio", &CommonGameUI::endAudio)
        .Field("okAudio", &CommonGameUI::okAudio);
    // No field is bound because onContact is filled by code that subscribes at run time, as
    // CatchLevel::Init does.
    ComponentRegistry::Register<ContactRelay>("ContactRelay");
}

}  // namespace varunel
