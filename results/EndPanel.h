#pragma once
// The results: each of the student's six subjects as marks out of its full marks, the total out of 750, a
// university and a major chosen from them, and the admission letter, revealed one step per press of the
// next button (the first step runs at once): steps 0-5 the subjects, each also grown into the radar chart,
// step 6 the total, step 7 the letter and then the share buttons. Only one step runs at a time; presses
// meanwhile are ignored. From here the player copies or shares the brag text, saves a screenshot and a
// result card, opens the store or forum page or the recommended apps, reviews the papers, or starts over.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/ActorMessage.h"
#include "results/AnswerReview.h"
#include "results/RadarMap.h"
#include "results/ResultCard.h"
#include "results/tongzhishu.h"
#include "services/audio/AudioObject.h"

namespace varunel {

class LevelItem;

class EndPanel : public Behaviour {
public:
    // ---- set by the scene
    Handle<RadarMap> radarMap;
    AudioObject showAudio;
    AudioObject bgmAudio;
    std::vector<Handle<Text>> levelNames;   // six, result positions 0..5
    std::vector<Handle<Image>> levelIcons;  // six; 0..2 are fixed in the layout
    std::vector<Handle<Text>> scoreTexts;   // 0..5 the subjects, 6 the total
    Handle<Animator> chengjiAnim;           // the score sheet: "成绩1", "成绩2"
    Handle<Animator> tongzhishuAnim;        // the letter: "录取通知书"
    Handle<Animator> buttonAnim;            // the share buttons: "shareButton"
    Handle<Text> xinfengText;               // the envelope's addressee
    std::vector<Handle<Image>> kemuIcon;    // nine pictures by subject position (their sprites are copied)
    Handle<varunel::tongzhishu> tongzhishu;
    Handle<Button> chengjiNextButton;
    Handle<AnswerReview> answerReview;
    // Buttons wired to the operations below when the panel is first shown.
    Handle<Button> copyButton;
    Handle<Button> shareButton;
    Handle<Button> screenshotButton;
    Handle<Button> formButton;
    Handle<Button> storeButton;
    Handle<Button> moreGameButton;
    Handle<Button> backButton;
    Handle<Button> reviewButton;

    // ---- state
    std::vector<float> scores;                // fraction right per result position
    RadarMap::Values scoresForShow;           // the fractions revealed so far; the chart shows this array
    std::vector<int> scoreReal;               // marks per result position
    std::vector<int> totleScoreReal;          // full marks per result position
    int messageIndex = -1;                    // the last reveal step taken
    int totleScore = 0;
    ActorMessage message;
    std::array<LevelItem*, 6> levelItems{};
    std::string zhuanye;
    std::string daxue;
    int liCount = 0;
    TaskHandle revealTask;

    // The hub opens the results (through the game manager) once six subjects are passed.
    void Show();
    // One reveal step.
    [[nodiscard]] Task<> ShowNextLevelMessage();
    // Starts the next step unless one is running.
    void OnClickNextButton();
    std::string GetDaxue() const;
    std::string GetZhuanYe(const std::vector<float>& fractions) const;
    // The brag text: score, university and major, a challenge, the store link.
    std::string GetText() const;
    void CopyText();
    void OnClickShare();
    // The screen to "/test.png" in the data folder, and the result card to "result_card.png" beside it.
    void ScreenShot();
    void OnClickForm();
    void OnClickStore();
    void OnClickMoreGame();
    void OnClickBack();
    // Opens the review of the six papers.
    void OnClickReview();

    // What the result card shows, from the panel's state.
    ResultCardData CardData() const;

protected:
    void Awake() override;

private:
    void SetNextInteractable(bool interactable);
    void Pop(Text& text);
    void ShowObjectOf(Animator* anim, bool shown);

    std::vector<Subscription> subscriptions_;
};

}  // namespace varunel
