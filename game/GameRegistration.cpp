/*
 * Binds the game-flow component classes to the type and field names used in scene files. Each
 * field pairs a string with a member pointer, so a member can be renamed in C++ without touching
 * scenes, while changing a string breaks the scenes that use it. The registrations do not depend
 * on one another's order.
 */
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
    // Goes through the shared template, whose fields are GameManager members, so a type registered
    // this way must derive from GameManager.
    RegisterGameManager<GameManager>("GameManager");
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
    // Lines a scene puts in `message` come before the story's, because OnClickState appends to the
    // list.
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
    // A scene that leaves this list empty keeps the object hidden in every channel.
    ComponentRegistry::Register<ChannelObject>("ChannelObject").Field("channelName", &ChannelObject::channelName);
    ComponentRegistry::Register<CanvasFix>("CanvasFix").Field("black", &CanvasFix::black);
}

}  // namespace varunel
