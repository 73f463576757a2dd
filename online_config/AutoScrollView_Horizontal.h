#pragma once
// Turns a horizontal scroll view into a carousel: every `slideNextTime` seconds of game time (a frozen game
// freezes it) the row slides left by about one item over 0.5 s, then the item that left the view moves
// behind the last one and the view snaps back to the start. With a viewport one item wide and items
// without spacing, 1 / (n − 1) of the scroll range is one item; the step stops 0.0012 × n short of it.
// Fewer than two items never move.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/ScrollView.h"

namespace varunel::onlineconfig {

class AutoScrollView_Horizontal : public Behaviour {
public:
    float slideNextTime = 5;
    int totalItemNum = 0;
    Handle<ScrollView> scrollRect;
    float slideTimer = 0;
    bool sliding = false;

    // Where one step ends, as a horizontal normalised position, for `itemCount` items.
    static float StepTarget(int itemCount);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // The end of a step: first item to the back, layout now, view back at the start.
    void FinishStep();

    TweenHandle slide_;
};

}  // namespace varunel::onlineconfig
