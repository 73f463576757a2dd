#pragma once
// The exam paper on its desk. Show draws tiCount distinct questions from the student's bank (the easy
// bank in easy mode) and gives each a fresh option order; the sheet slides up onto the desk. One question
// per page, four option toggles, previous and next buttons that slide the sheet out and in, the hand-in
// button on the last page only. Handing in counts the right answers, records them with the level (a
// hand-in always passes), plays the desk's closing animation and returns to the level select screen.
//
// The desk also holds the three guessing aids (CheatAids.h): opening one shows its panel with its count
// and chance and settles the letter it will reveal; using it plays its animation with that letter.
//
// Scene fields are the members below with their own names. The buttons are found on the objects named
// by upButton, downButton and theirPapersButton, cheatButtons (one per aid, index order), useCheatButton,
// cheatAdButton and closeCheatButton, and wired in Awake. Option toggle i calls the tick handler for
// position i from Show on. The container two levels above the first option toggle is rebuilt on every
// page so the sheet re-flows at once.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "exam/Timu.h"
#include "profile/ActorMessage.h"
#include "profile/IDCard.h"
#include "services/RandomGenerator.h"
#include "services/audio/AudioObject.h"

namespace varunel {

class LevelItem;

class ExaminationPanel : public Behaviour {
public:
    // ---- the paper (scene fields)
    Handle<ScrollView> scroll;  // the sheet: its content scrolls, the view itself slides
    Handle<IDCard> idCard;
    Handle<Text> title;
    Handle<Text> tiTitle;
    Handle<Text> tiganText;
    Handle<Image> tiImage;
    std::vector<Handle<Toggle>> toggles;  // option positions 0..3
    AudioObject whrit;                    // an option ticked
    AudioObject jiaojuanAudio;
    AudioObject changePageAudio;
    std::vector<Handle<Text>> xuanxiangs;  // option labels 0..3
    Handle<GameObject> upButton;
    Handle<GameObject> downButton;
    Handle<GameObject> theirPapersButton;  // hand-in
    Handle<Animator> anim;                 // the desk: "zuomianIdle" while answering, "考试结束" on hand-in

    // ---- the aids (scene fields)
    std::vector<Handle<Text>> cheatCountTexts;  // the count on the desk, per aid
    Handle<FadingGroup> cheatPanel;
    std::vector<Handle<GameObject>> cheatPanelIcons;  // only the opened aid's is shown
    Handle<Text> cheatPanelCount;
    Handle<Text> cheatPanelName;
    Handle<Text> cheatPanelProbability;
    std::vector<Handle<Text>> reshoultOnAnimText;  // the letters inside the aid animations
    std::vector<Handle<Animator>> cheatPanelanims;  // one per aid
    std::vector<std::string> cheatPanelanimNames;   // the state each plays
    std::vector<AudioObject> cheatAudios;           // played with each aid's animation
    std::vector<Handle<GameObject>> cheatButtons;
    Handle<GameObject> useCheatButton;
    Handle<GameObject> cheatAdButton;
    Handle<GameObject> closeCheatButton;

    // ---- paper state
    LevelItem* level = nullptr;  // owned by the level system, which outlives a paper
    ActorMessage actorMessage;   // the profile, loaded by Show
    int page = 0;
    TimuList timus;  // this paper's questions in paper order
    bool changing = false;
    bool isJiaojuan = false;

    // ---- aid state
    std::vector<int> cheatCount = {1, 1, 1};
    int selectCheat = 0;
    int cheatRsoult = 0;  // the option position the opened aid reveals

    // ---- the paper
    // Sets and shows a new paper for `levelItem`. A subject without a library in the student's bank, or
    // with fewer than tiCount questions, gets a tip and the level select screen; nothing is recorded.
    void Show(LevelItem& levelItem);
    // -1 previous, +1 next (with the slide and its sound), 0 or past either end: redraw at once, silently.
    // Ignored while a turn slides.
    void ChangePage(int dir);
    // Moves page by dir within bounds and draws that question.
    void RefreshPage(int dir);
    // Hand-in: scores, records, plays the bell and starts JiaoJuanIE; a second call does nothing.
    void OnClickJiaoJuan();
    Task<> JiaoJuanIE();
    // The elements in a random order, each index drawn directly from the shared generator.
    template <class T>
    static std::vector<T> GetRandomList(const std::vector<T>& inputList);

    // ---- the aids
    void RefreshCheatCount();
    // Opens the panel of aid `index` and rolls the letter it will reveal for the question shown.
    void OnClickCheat(int index);
    // Uses the opened aid, or refuses with a tip when none is left.
    void OnClickUseCheat();
    Task<> UseCheatIe();
    // Five dice and three sticks after a rewarded video; a tip when none can play.
    void OnClickCheatAd();
    static std::string GetOptions(int i);

    // The library the paper for `levelName` draws from, or null; `isChildMode` picks the easy bank.
    static const TimuList* LibraryFor(const std::string& levelName, bool isChildMode);

protected:
    void Awake() override;

private:
    void OnTick(int position, bool on);
    void AttachToggleHandlers();
    void ShowFigure(const Timu& question);
    static void SetFigureSize(Image& figure, Vector2 size);
    void ShowTicks(int select);
    void SaveProfile() const;
    RectTransform* PaperView() const;

    std::vector<Subscription> buttons_;         // button listeners, gone with the panel
    std::vector<Subscription> toggleHandlers_;  // attached by Show; the next Show replaces them
    std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> figures_;  // figures loaded so far, by path
};

template <class T>
std::vector<T> ExaminationPanel::GetRandomList(const std::vector<T>& inputList) {
    std::vector<T> working = inputList;
    std::vector<T> result;
    result.reserve(working.size());
    while (!working.empty()) {
        const int r = RandomGenerator::Shared().Range(0, static_cast<int>(working.size()));
        const T v = working[static_cast<std::size_t>(r)];
        working.erase(std::find(working.begin(), working.end(), v));
        result.push_back(v);
    }
    return result;
}

}  // namespace varunel
