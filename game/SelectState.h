#pragma once
// The opening question "who are you?": four answers, each choosing a block of story lines for the dialogue
// box and stored in the student profile as `useType` (1 is the high-school student).

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace varunel {

class SelectState : public Behaviour {
public:
    VoidNullFunction callback;
    // The story lines chosen; the scene may start it with lines of its own, the choice appends.
    std::vector<std::string> message;
    // The four answer buttons, bound to OnClickState(1..4) in order.
    std::vector<Handle<Button>> choiceButtons;

    // Stores `onChosen` (replacing an earlier one) and shows the panel.
    void Show(std::function<void()> onChosen);
    // Appends the lines of answer `state`, saves it as the profile's useType, calls back, hides the panel.
    void OnClickState(int state);

    // The localisation keys of the story lines of an answer, in order; none outside 1..4.
    static std::vector<std::string> StoryKeys(int state);

protected:
    void Awake() override;

private:
    Subscription chosenSubscription_;          // the caller's `onChosen` on `callback`
    std::vector<Subscription> subscriptions_;  // the answer buttons' listeners
};

}  // namespace varunel
