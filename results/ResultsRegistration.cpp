/*
 * Ties the names used in scene files to C++ members of the results components. Each registration
 * gives a type name and then a chain of member names: Field binds a data member directly, while
 * Property goes through a getter and setter pair. Scenes are written against the strings, so a C++
 * member can be renamed by changing its pointer alone, but a changed string also means changing
 * the scenes that use it.
 */
#include "results/ResultsRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/GraphicRegistration.h"
#include "results/AnswerReview.h"
#include "results/EndPanel.h"
#include "results/RadarMap.h"
#include "results/ResultCard.h"
#include "results/tongzhishu.h"
#include "services/audio/AudioFields.h"

namespace varunel {

void RegisterResultsComponents() {
    // The first five settings go through their setters, so a scene's value takes the same path as
    // one set from code; MinValue and MaxValue bind straight to their members.
    RegisterGraphic<RadarMap>("RadarMap")
        .Property("SideCount", &RadarMap::SideCount, &RadarMap::SetSideCount)
        .Property("Split", &RadarMap::Split, &RadarMap::SetSplit)
        .Property("Radius", &RadarMap::Radius, &RadarMap::SetRadius)
        .Property("LineColor", &RadarMap::LineColor, &RadarMap::SetLineColor)
        .Property("Width", &RadarMap::Width, &RadarMap::SetWidth)
        .Field("MinValue", &RadarMap::m_MinValue)
        .Field("MaxValue", &RadarMap::m_MaxValue);
    // Only the scene-wired handles are listed. actorMessage is left out because Set fills it at
    // run time, together with the toggle subscription.
    ComponentRegistry::Register<tongzhishu>("tongzhishu")
        .Field("daxueming", &tongzhishu::daxueming)
        .Field("ketao", &tongzhishu::ketao)
        .Field("zhuanye", &tongzhishu::zhuanye)
        .Field("time", &tongzhishu::time)
        .Field("childMode", &tongzhishu::childMode)
        .Field("toggle", &tongzhishu::toggle);
    // In this list tongzhishu is a field of EndPanel, distinct from the component type of the same
    // name registered above.
    ComponentRegistry::Register<EndPanel>("EndPanel")
        .Field("radarMap", &EndPanel::radarMap)
        .Field("showAudio", &EndPanel::showAudio)
        .Field("bgmAudio", &EndPanel::bgmAudio)
        .Field("levelNames", &EndPanel::levelNames)
        .Field("levelIcons", &EndPanel::levelIcons)
        .Field("scoreTexts", &EndPanel::scoreTexts)
        .Field("chengjiAnim", &EndPanel::chengjiAnim)
        .Field("tongzhishuAnim", &EndPanel::tongzhishuAnim)
        .Field("buttonAnim", &EndPanel::buttonAnim)
        .Field("xinfengText", &EndPanel::xinfengText)
        .Field("kemuIcon", &EndPanel::kemuIcon)
        .Field("tongzhishu", &EndPanel::tongzhishu)
        .Field("chengjiNextButton", &EndPanel::chengjiNextButton)
        .Field("answerReview", &EndPanel::answerReview)
        .Field("copyButton", &EndPanel::copyButton)
        .Field("shareButton", &EndPanel::shareButton)
        .Field("screenshotButton", &EndPanel::screenshotButton)
        .Field("formButton", &EndPanel::formButton)
        .Field("storeButton", &EndPanel::storeButton)
        .Field("moreGameButton", &EndPanel::moreGameButton)
        .Field("backButton", &EndPanel::backButton)
        .Field("reviewButton", &EndPanel::reviewButton);
    ComponentRegistry::Register<AnswerReview>("AnswerReview")
        .Field("list", &AnswerReview::list)
        .Field("content", &AnswerReview::content)
        .Field("itemTemplate", &AnswerReview::itemTemplate)
        .Field("emptyNote", &AnswerReview::emptyNote)
        .Field("tabs", &AnswerReview::tabs)
        .Field("summary", &AnswerReview::summary)
        .Field("closeButton", &AnswerReview::closeButton)
        .Field("tabColor", &AnswerReview::tabColor)
        .Field("tabCurrentColor", &AnswerReview::tabCurrentColor)
        .Field("keyScrollStep", &AnswerReview::keyScrollStep);
    // ResultCard::Render finds this component in its scene by type, and Fill writes through these
    // handles, skipping one that resolves to null. The order of subjectLabels matters, since label
    // i receives subjects[i].
    ComponentRegistry::Register<ResultCard>("ResultCard")
        .Field("addressee", &ResultCard::addressee)
        .Field("total", &ResultCard::total)
        .Field("daxue", &ResultCard::daxue)
        .Field("zhuanye", &ResultCard::zhuanye)
        .Field("date", &ResultCard::date)
        .Field("radarMap", &ResultCard::radarMap)
        .Field("subjectLabels", &ResultCard::subjectLabels);
}

}  // namespace varunel
