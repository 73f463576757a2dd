#pragma once
// The level select screen, the hub of a run: the student's ID card, one entry per subject the student sits
// (the three compulsory ones, always shown, and the three chosen electives), progress toward six subjects
// done, then the finish group that opens the results (behind a rewarded-video offer until one such video
// was played). The advertising banner shows while the screen is active unless the player removed it in
// exchange for a video.
//
// The panel stays inactive until its first Show, so its first creation (Awake) runs after start-up and
// after a new game replaced the level system, and listens to the system in place then. Choosing a subject
// slides the screen away (it stays active) and opens the subject introduction 0.12 s later in real time.
//
// Entry order (the children carrying LevelSelectItem, in hierarchy order): the three compulsory subjects,
// then "物理", "化学", "生物", "政治", "历史", "地理".

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Slider.h"
#include "hub/LevelSelectItem.h"
#include "online_config/MultiAppRecommend_FloatingPanel.h"
#include "profile/ActorMessage.h"
#include "profile/IDCard.h"
#include "services/audio/AudioObject.h"

namespace varunel {

class ADManager;
class LevelSystem;

class LevelSelect : public Behaviour {
public:
    // Preference keys (integers, default 0): the banner removed; the results offer answered with a video.
    static constexpr const char* kDisableBannerKey = "disableBanner";
    static constexpr const char* kEndAdKey = "EndAd";
    // Seconds between two refreshes of the remove-banner button.
    static constexpr float kAdRefreshSeconds = 10;
    // Real seconds between choosing a subject and its introduction.
    static constexpr float kEnterDelay = 0.12f;

    // ---- set by the scene
    Handle<TweenPlayer> hideTp;  // forward slides the screen away, backward brings it in
    AudioObject enterLevelClick;
    Handle<IDCard> idCard;
    Handle<GameObject> progressObject;
    Handle<GameObject> finishObject;
    Handle<Slider> progressSlider;
    Handle<Text> progressText;
    Handle<FadingGroup> endAdPanel;          // the offer of a video before the results
    Handle<GameObject> disabneBannerButton;  // the remove-banner button (its Button calls DisableBanner)
    // The floating strip of the makers' other apps; the online configuration shows it when it has some.
    Handle<onlineconfig::MultiAppRecommend_FloatingPanel> floatingAppRecommendPanel;
    // Buttons wired at first creation.
    Handle<Button> closeButton;        // Close
    Handle<Button> finishButton;       // ShowEndAdPanel
    Handle<Button> endAdAcceptButton;  // OpenEndPanel
    Handle<Button> endAdDeclineButton; // puts the offer away

    // ---- state
    std::vector<Handle<LevelSelectItem>> items;
    std::optional<ActorMessage> am;  // the profile, read on every Show
    bool isHide = false;
    bool disableBanner = false;
    float timer = 0;

    // ---- operations
    // Brings the screen in: slide, remove-banner button, ID card, the student's entries.
    void Show();
    // Slides the screen away; choosing is blocked until the next Show.
    void Hide();
    // An entry was tapped: the choice sound, then EnterLevel with that entry's level name.
    void OnClickButton(int id);
    // Opens `levelName` unless the screen is sliding away.
    void EnterLevel(const std::string& levelName);
    // Slider and progress line from the passed levels; six or more turn to the finish group (with a tip the
    // first time).
    void RefreshProgress();
    // The remove-banner button shows when the channel allows it, the banner is still there and a video is
    // ready.
    void RefreshAdState();
    // The finish group's button: the results at once once a results video was played, else the offer.
    void ShowEndAdPanel();
    // The offer accepted: a video if one is ready, then the results whatever came of it.
    void OpenEndPanel();
    // The offer declined: it fades out and the screen is as before.
    void DeclineEndAd();
    // The remove-banner button: a video, then the banner is gone for good.
    void DisableBanner();
    // The close button: the scene reloads.
    void Close();
    // The game's level system, or null outside a game (the hub's items read it too).
    static LevelSystem* Levels();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Task<> EnterLevelIE(std::string levelName);
    // The results panel opens and the screen slides away; the offer is put away.
    void OpenResults();
    static ADManager* Ads();

    TaskHandle enterTask_;
    Subscription onLevelPass_;
    std::vector<Subscription> subscriptions_;  // the screen's buttons
};

}  // namespace varunel
