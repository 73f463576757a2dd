#pragma once
// The local ad network's full-screen "video": a house card about the game (a parade of the subject icons,
// a changing tip, a progress bar) with a visible countdown and a close button. Closing before the countdown
// ends forfeits the reward; reaching the end earns it and says so. Counts real time, so it runs while the
// game's time is frozen. The network builds it from its prefab on the SDK layer and destroys it on close.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"

namespace varunel {

class LocalVideoOverlay : public Behaviour {
public:
    // ---- set by the prefab
    Handle<Text> countdown;       // the seconds left, then what the end brought
    Handle<Text> tip;             // cycles through `tips`
    Handle<Text> kind;            // "rewarded" or "advert" badge
    Handle<Button> closeButton;
    Handle<GameObject> parade;    // its children slide across in a loop
    Handle<GameObject> progress;  // its width follows the elapsed share of the countdown
    std::vector<std::string> tips;
    float paradeSpeed = 160;      // design units per second

    // Starts the countdown of `seconds`. `onEnd` runs once when it reaches the end; `onClosed` runs once on
    // close with whether the end was reached first. Both on the main thread.
    void Play(bool rewarded, double seconds, std::function<void()> onEnd, std::function<void(bool completed)> onClosed);
    // Drops both callbacks (the network going away before the overlay).
    void Detach();

    bool completed() const { return completed_; }
    double remaining() const;

    // The whole seconds shown for `remaining` seconds left: 5 at the start of a 5-second countdown, 1 in its
    // last second, 0 at the end.
    static int ShownSeconds(double remaining);
    // The horizontal place of parade item `index` of `count`, spaced `spacing` apart, after `elapsed`
    // seconds at `speed`: it wraps round a loop as long as the whole row.
    static float ParadeX(int index, int count, float spacing, float speed, double elapsed);

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();
    void Close();

    bool rewarded_ = true;
    double seconds_ = 5;
    double elapsed_ = 0;
    bool playing_ = false;
    bool completed_ = false;
    std::function<void()> onEnd_;
    std::function<void(bool)> onClosed_;
    Subscription closeClick_;
};

}  // namespace varunel
