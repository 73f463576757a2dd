#pragma once
// The subject introduction: slides in with the subject's name while the invigilator's announcement types
// itself out over 2 s of real time (so a frozen game clock does not stop it). From here the player starts
// the paper or goes back to the hub. A subject already passed is sat again only after a rewarded video.
//
// The panel's tweens, in component order: the first slides it in, the second slides it out. Leaving only
// slides it away; the panel stays active.

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "services/audio/AudioObject.h"

namespace varunel {

class LevelItem;

class LevelTeach : public Behaviour {
public:
    // The announcement's text in the player's language (in Chinese "请将与考试无关物品带出考场\n\n考试马上开始
    // \n\n祝各位金榜题名"), typed over kTypingSeconds after kAnnouncementDelay (both real time).
    static constexpr const char* kAnnouncementKey = "ui_announcement";
    static constexpr float kAnnouncementDelay = 0.4f;
    static constexpr float kTypingSeconds = 2;

    // ---- set by the scene
    Handle<Text> levelName;
    AudioObject showAudio;   // with the announcement
    AudioObject closeAudio;  // leaving the panel, and opening the video offer
    Handle<GameObject> AdPanel;  // the offer of a video to sit a passed subject again
    Handle<GameObject> doneGo;   // the done mark of a passed subject
    Handle<Text> talkText;
    // Buttons wired at first creation.
    Handle<Button> playButton;       // OnClickPlay
    Handle<Button> backButton;       // Close
    Handle<Button> adButton;         // OnClickAd
    Handle<Button> adDeclineButton;  // puts the offer away

    // ---- state
    std::vector<Handle<TweenPlayer>> tps;  // collected on every Show

    // ---- operations
    // Called by the hub with the chosen subject.
    void Show(LevelItem& level);
    // Back to the hub.
    void Close();
    // Starts the paper, or offers the video when the subject is already passed.
    void OnClickPlay();
    // Slides out and hands the subject to the game for its countdown and paper.
    void EnterLevel();
    // The offer accepted: plays the video; only a watched one starts the paper.
    void OnClickAd();
    void DeclineAd();

    // The subject shown, looked up by name in the running game's level system (null before Show).
    LevelItem* levelItem() const;

protected:
    void Awake() override;

private:
    Task<> Announce();
    void PlayTween(std::size_t index);

    std::string levelKey_;
    TaskHandle announceTask_;
    std::vector<Subscription> subscriptions_;  // the panel's buttons
};

}  // namespace varunel
