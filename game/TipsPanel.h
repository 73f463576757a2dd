#pragma once
// The transient notice banner every panel uses. Showing restarts its "tipsPanel" animation, which brings
// the banner in and takes it away again; code never hides it. A second tip replaces the text of the first
// and restarts the animation (tips are not queued).

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace varunel {

class TipsPanel : public Behaviour {
public:
    Handle<Text> text;
    Handle<Animator> anim;

    // Shows the banner with `str`, sized to it within this frame.
    void Show(const std::string& str);
};

}  // namespace varunel
