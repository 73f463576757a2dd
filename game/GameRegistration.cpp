#include "game/GameRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/CanvasFix.h"
#include "game/ChannelObject.h"
#include "game/GameManager.h"
#include "game/SelectState.h"
#include "game/TextDialogue.h"
#include "game/TipsPanel.h"
#include "game/TitlePanel.h"
#include "profile/CreatActor.h"
#include "services/audio/AudioFields.h"

namespace varunel {

void RegisterGameComponents() {
    ComponentRegistry::Register<GameManager>("GameManager")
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
    ComponentRegistry::Register<TitlePanel>("TitlePanel")
        .Field("clickAudio", &TitlePanel::clickAudio)
        .Field("showAudio", &TitlePanel::showAudio)
        .Field("qifuAudio", &TitlePanel::qifuAudio)
        .Field("version", &TitlePanel::version)
        .Field("confirm", &TitlePanel::confirm)
        .Field("newGame", &TitlePanel::newGame)
        .Field("continueGame", &TitlePanel::continueGame)
        .Field("animQifu", &TitlePanel::animQifu)
        .Field("confirmAccept", &TitlePanel::confirmAccept)
        .Field("confirmDecline", &TitlePanel::confirmDecline)
        .Field("qifuButton", &TitlePanel::qifuButton)
        .Field("qifuTap", &TitlePanel::qifuTap);
    ComponentRegistry::Register<SelectState>("SelectState")
        .Field("message", &SelectState::message)
        .Field("choiceButtons", &SelectState::choiceButtons);
    ComponentRegistry::Register<TextDialogue>("TextDialogue")
        .Field("normalTime", &TextDialogue::normalTime)
        .Field("skipTime", &TextDialogue::skipTime)
        .Field("text", &TextDialogue::text)
        .Field("tp", &TextDialogue::tp)
        .Field("skipButton", &TextDialogue::skipButton)
        .Field("textAudio", &TextDialogue::textAudio)
        .Field("boxButton", &TextDialogue::boxButton);
    ComponentRegistry::Register<TipsPanel>("TipsPanel").Field("text", &TipsPanel::text).Field("anim", &TipsPanel::anim);
    ComponentRegistry::Register<ChannelObject>("ChannelObject").Field("channelName", &ChannelObject::channelName);
    ComponentRegistry::Register<CanvasFix>("CanvasFix").Field("black", &CanvasFix::black);
}

}  // namespace varunel
