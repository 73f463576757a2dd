#pragma once
// The base of every panel of the online configuration. Show makes the panel visible (fading it in over
// 0.3 s when it carries a FadingGroup); Close hides it and keeps the object for the next show. A panel's
// prefab may give it a close button.

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"

namespace varunel::onlineconfig {

class OnlineConfigPanelBase : public Behaviour {
public:
    virtual void Show();
    virtual void Close();

    // Optional: closes the panel when tapped.
    Handle<Button> closeButton;

protected:
    void Awake() override;

private:
    Subscription closeTap_;
    TweenHandle fade_;
};

}  // namespace varunel::onlineconfig
