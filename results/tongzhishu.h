#pragma once
// The admission letter: the university, the salutation (the student's name, or an anonymous one while the
// hide-name toggle is on), the major, today's date and the easy-mode mark.

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "profile/ActorMessage.h"

namespace varunel {

class tongzhishu : public Behaviour {
public:
    // ---- set by the scene
    Handle<Text> daxueming;
    Handle<Text> ketao;
    Handle<Text> zhuanye;
    Handle<Text> time;
    Handle<GameObject> childMode;
    Handle<Toggle> toggle;

    ActorMessage actorMessage;

    // The results panel addresses the letter: university `dx`, major `zy`.
    void Set(const ActorMessage& message, const std::string& dx, const std::string& zy);
    // Writes the salutation for the toggle's state; runs on every change of the toggle.
    void HideName();
    // The salutation: anonymous while `hidden`, else addressed to `name`.
    static std::string Salutation(const std::string& name, bool hidden);

private:
    Subscription toggleChanged_;
};

}  // namespace varunel
