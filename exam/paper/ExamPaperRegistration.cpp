/*
 * Binds the scene names of the two exam paper components to their C++ members, so that a scene can
 * fill the fields by name. The compiler checks the member pointers but not the strings, so
 * renaming a member here also means deciding whether the scene data follows.
 */
#include "exam/paper/ExamPaperRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "exam/paper/CoutDownUI.h"
#include "exam/paper/ExaminationPanel.h"
#include "services/audio/AudioFields.h"

namespace varunel {

void RegisterExamPaperComponents() {
    // State such as timer is left out because Show sets it for each countdown.
    ComponentRegistry::Register<CoutDownUI>("CoutDownUI")
        .Field("tp", &CoutDownUI::tp)
        .Field("numberTp", &CoutDownUI::numberTp)
        .Field("timeText", &CoutDownUI::timeText)
        .Field("message", &CoutDownUI::message)
        .Field("audioObject", &CoutDownUI::audioObject)
        .Field("enter", &CoutDownUI::enter);
    // The names repeat the members' spelling exactly, odd ones such as whrit included. In the list
    // fields the order of entries carries meaning: entry p of toggles and of xuanxiangs belongs to
    // option position p, and the index in cheatButtons is the number handed to OnClickCheat.
    ComponentRegistry::Register<ExaminationPanel>("ExaminationPanel")
        .Field("scroll", &ExaminationPanel::scroll)
        .Field("idCard", &ExaminationPanel::idCard)
        .Field("title", &ExaminationPanel::title)
        .Field("tiTitle", &ExaminationPanel::tiTitle)
        .Field("tiganText", &ExaminationPanel::tiganText)
        .Field("tiImage", &ExaminationPanel::tiImage)
        .Field("toggles", &ExaminationPanel::toggles)
        .Field("whrit", &ExaminationPanel::whrit)
        .Field("jiaojuanAudio", &ExaminationPanel::jiaojuanAudio)
        .Field("changePageAudio", &ExaminationPanel::changePageAudio)
        .Field("xuanxiangs", &ExaminationPanel::xuanxiangs)
        .Field("upButton", &ExaminationPanel::upButton)
        .Field("downButton", &ExaminationPanel::downButton)
        .Field("theirPapersButton", &ExaminationPanel::theirPapersButton)
        .Field("anim", &ExaminationPanel::anim)
        .Field("cheatCountTexts", &ExaminationPanel::cheatCountTexts)
        .Field("cheatPanel", &ExaminationPanel::cheatPanel)
        .Field("cheatPanelIcons", &ExaminationPanel::cheatPanelIcons)
        .Field("cheatPanelCount", &ExaminationPanel::cheatPanelCount)
        .Field("cheatPanelName", &ExaminationPanel::cheatPanelName)
        .Field("cheatPanelProbability", &ExaminationPanel::cheatPanelProbability)
        .Field("reshoultOnAnimText", &ExaminationPanel::reshoultOnAnimText)
        .Field("cheatPanelanims", &ExaminationPanel::cheatPanelanims)
        .Field("cheatPanelanimNames", &ExaminationPanel::cheatPanelanimNames)
        .Field("cheatAudios", &ExaminationPanel::cheatAudios)
        .Field("cheatButtons", &ExaminationPanel::cheatButtons)
        .Field("useCheatButton", &ExaminationPanel::useCheatButton)
        .Field("cheatAdButton", &ExaminationPanel::cheatAdButton)
        .Field("closeCheatButton", &ExaminationPanel::closeCheatButton);
}

}  // namespace varunel
