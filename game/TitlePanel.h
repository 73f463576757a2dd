#pragma once
// The first screen after the logo: the build's channel and version, a new game (asking first when a
// student is saved, then wiping the progress), continuing a saved game, and the blessing ceremony, which
// changes nothing in the game.

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "services/audio/AudioObject.h"

namespace varunel {

class TitlePanel : public Behaviour {
public:
    // ---- set by the scene
    AudioObject clickAudio;
    AudioObject showAudio;
    // Played when the blessing is given.
    AudioObject qifuAudio;
    Handle<Text> version;
    Handle<GameObject> confirm;
    Handle<Button> newGame;
    Handle<Button> continueGame;
    Handle<Animator> animQifu;
    // Buttons wired to the operations below when the panel first shows.
    Handle<Button> confirmAccept;
    Handle<Button> confirmDecline;
    Handle<Button> qifuButton;
    Handle<Button> qifuTap;

    // ---- state
    bool haveSaveData = false;
    bool isQifu = false;

    // Called by the game manager after the logo.
    void Show();
    void OnClickNew();
    // Wipes the level results and the profile and starts the opening story.
    void NewGame();
    void OnClickCntinue();
    void Close();
    void ShowQIfu();
    void ClickQifu();

protected:
    void Awake() override;

private:
    Task<> QifuIE();
    TaskHandle qifuTask_;
    std::vector<Subscription> subscriptions_;  // the panel's button listeners, gone with the panel
};

}  // namespace varunel
