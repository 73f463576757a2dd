#pragma once
// The display every mini-game level shares: time, score and lives with their flashes and floating change
// labels, a close button, and the end panel that records the result with the level system and shows the
// player's percentile as a rising tower with a tip. The end panel runs in real time, because game time is
// frozen once the level is done.

#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/audio/AudioObject.h"

namespace varunel {

class LevelObject;

class CommonGameUI : public Behaviour {
public:
    // ---- authored
    Handle<TweenPlayer> timeTP, scoreTP, lifeTp;  // flashes: a colour track is retargeted green or red
    Handle<Text> timeText, scoreText, lifeText;   // a display is the parent of its value text
    Handle<Text> timeJumpText, scoreJumpText;
    Handle<TweenPlayer> showEndPanelTP;  // the end panel, shown by playing it
    Handle<Text> scoreTextEndPanel;
    Handle<GameObject> tower;       // scaled to 2 when the panel opens
    Handle<GameObject> towerTrans;  // the moving part, from anchored height −115 (0 %) to 82 (100 %)
    Handle<Image> towerImage;
    Handle<Text> towerPercent;
    Handle<Text> downPercent;
    Handle<GameObject> okButton;  // grown from height 0 to 100 once the tower stands
    Handle<Button> closeButton;
    std::vector<Color> towerColor{Color::White(), Color::White()};  // at 0 % and at 100 %
    float towerAnimTime = 1;
    Handle<TweenPlayer> levelEndTween;
    AudioObject endAudio;
    AudioObject okAudio;

    // The level shown (set by Init; null before and once the level is gone).
    LevelObject* levelObject() const;

    // The tower's anchored height for a percentile p (0..100).
    static float TowerHeight(int p) { return -115.0f + (82.0f - (-115.0f)) * static_cast<float>(p) / 100.0f; }
    // The tip the end panel shows for a percentile p.
    static const char* TipFor(int p);

    // ---- operations
    void Init(LevelObject& lo);
    void RefreshLife(int damage);
    void RefreshTime();
    void AddTime(int count);
    void AddScore(int count);
    void ShowEndPanel();
    [[nodiscard]] Task<> ShowEndPanelIE();
    // The end panel's OK: the level goes and the game returns to the level select screen.
    void OnClickOKButton();
    // Ends the level at once.
    void OnClickClose();

protected:
    void Awake() override;

private:
    Handle<Behaviour> levelObject_;  // a LevelObject
    std::vector<Subscription> subscriptions_;
};

}  // namespace varunel
