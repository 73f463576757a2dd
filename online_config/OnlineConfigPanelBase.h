#pragma once
// The base of every panel of the online configuration. Show makes the panel visible (fading it in over
// 0.3 s when it carries a FadingGroup); Close hides it and keeps the object for the next show.

#include "engine/core/Behaviour.h"
#include "engine/tween/TweenHandle.h"

namespace varunel::onlineconfig {

class OnlineConfigPanelBase : public Behaviour {
public:
    virtual void Show();
    virtual void Close();

private:
    TweenHandle fade_;
};

}  // namespace varunel::onlineconfig
