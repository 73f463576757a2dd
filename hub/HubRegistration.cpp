/*
 * Ties the hub's three component classes to the names scene data uses for them, and each
 * registered field name to a member pointer. The strings are separate from the C++ identifiers: a
 * member can be renamed freely, but changing a string breaks the match with scenes that use the
 * old one.
 */
#include "hub/HubRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "hub/LevelSelect.h"
#include "hub/LevelSelectItem.h"
#include "hub/LevelTeach.h"
#include "services/audio/AudioFields.h"

namespace varunel {

void RegisterHubComponents() {
    // The entry's id is not a scene field: LevelSelect::Awake assigns it from the hierarchy order.
    ComponentRegistry::Register<LevelSelectItem>("LevelSelectItem")
        .Field("button", &LevelSelectItem::button)
        .Field("doneMark", &LevelSelectItem::doneMark);
    // Run-time state such as items, am, isHide and timer is left out, because the screen fills it
    // itself. The spelling "disabneBannerButton" is part of the scene name and has to stay in step
    // with the scenes.
    ComponentRegistry::Register<LevelSelect>("LevelSelect")
        .Field("hideTp", &LevelSelect::hideTp)
        .Field("enterLevelClick", &LevelSelect::enterLevelClick)
        .Field("idCard", &LevelSelect::idCard)
        .Field("progressObject", &LevelSelect::progressObject)
        .Field("finishObject", &LevelSelect::finishObject)
        .Field("progressSlider", &LevelSelect::progressSlider)
        .Field("progressText", &LevelSelect::progressText)
        .Field("endAdPanel", &LevelSelect::endAdPanel)
        .Field("disabneBannerButton", &LevelSelect::disabneBannerButton)
        .Field("floatingAppRecommendPanel", &LevelSelect::floatingAppRecommendPanel)
        .Field("closeButton", &LevelSelect::closeButton)
        .Field("finishButton", &LevelSelect::finishButton)
        .Field("endAdAcceptButton", &LevelSelect::endAdAcceptButton)
        .Field("endAdDeclineButton", &LevelSelect::endAdDeclineButton);
    ComponentRegistry::Register<LevelTeach>("LevelTeach")
        .Field("levelName", &LevelTeach::levelName)
        .Field("showAudio", &LevelTeach::showAudio)
        .Field("closeAudio", &LevelTeach::closeAudio)
        .Field("AdPanel", &LevelTeach::AdPanel)
        .Field("doneGo", &LevelTeach::doneGo)
        .Field("talkText", &LevelTeach::talkText)
        .Field("playButton", &LevelTeach::playButton)
        .Field("backButton", &LevelTeach::backButton)
        .Field("adButton", &LevelTeach::adButton)
        .Field("adDeclineButton", &LevelTeach::adDeclineButton);
}

}  // namespace varunel
