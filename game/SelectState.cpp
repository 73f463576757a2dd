/*
 * Lets the player pick an opening story and records the choice. A click looks up the story's
 * lines, saves its number in the profile, then tells whoever called Show and hides the panel.
 */
#include "game/SelectState.h"

#include "engine/core/GameObject.h"
#include "profile/ActorMessage.h"
#include "save/SaveManager.h"
#include "services/lang/MutilangManager.h"

namespace varunel {

// State 3 gives "C1" to "C7"; a state outside 1 to 4 gives no keys.
std::vector<std::string> SelectState::StoryKeys(int state) {
    static constexpr const char* kBlocks = "ABCD";
    static constexpr int kLineCounts[] = {6, 4, 7, 5};
    std::vector<std::string> keys;
    if (state < 1 || state > 4) return keys;
    for (int line = 1; line <= kLineCounts[state - 1]; ++line)
        keys.push_back(std::string(1, kBlocks[state - 1]) + std::to_string(line));
    return keys;
}

void SelectState::Awake() {
    for (std::size_t i = 0; i < choiceButtons.size(); ++i) {
        if (Button* b = choiceButtons[i].Get()) {
            const int state = static_cast<int>(i) + 1;
            subscriptions_.push_back(b->onClick += [this, state] { OnClickState(state); });
        }
    }
}

void SelectState::Show(std::function<void()> onChosen) {
    // Drops the previous caller's callback, so showing the panel again does not run both.
    callback.Clear();
    if (onChosen) chosenSubscription_ = callback += std::move(onChosen);
    gameObject().SetActive(true);
}

void SelectState::OnClickState(int state) {
    for (const std::string& key : StoryKeys(state)) message.push_back(MutilangManager::GetMuti(key));

    // Loads the saved profile first so that its other fields survive the save.
    ActorMessage profile = SaveManager::LoadObject<ActorMessage>("actorMessage", "data").value_or(ActorMessage{});
    profile.useType = state;
    SaveManager::SaveObject("actorMessage", "data", profile);

    // Comes after the lines are filled in, because the callback reads `message`.
    callback.Invoke();
    gameObject().SetActive(false);
}

}  // namespace varunel
