/*
 * Drives the character creation panel from opening to closing through its toggles, buttons and
 * card. The tests follow the panel's own order: a profile holding the story answer is saved, Show
 * loads it and opens the name step, an accepted name opens the elective step, and three confirmed
 * electives start the closing clip, after which the panel hides and the callback runs. Results are
 * read from the panel's fields, the card and the saved profile, which have to agree. Tips shown to
 * the player are collected in host.tips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "profile/CreatActor.h"
#include "services/ExpandRandom.h"
#include "tests/profile/ProfileTestSupport.h"

namespace varunel {
namespace {

using namespace profile_testing;

// Tips are compared as whole strings, so these have to match the panel's wording character for
// character, including the line break in the second one.
constexpr const char* kNoName = "你还没有输入名字";
constexpr const char* kAutoEasy = "因为你不是高中生了,已自动开起简单模式\n想挑战真正高考难度 可以手动关闭哦";
constexpr const char* kOnlyThree = "只能选三项";
constexpr const char* kMustThree = "必须选三科";

class CreatActorTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        p = BuildPanel(engine.world(), AllPictures());
    }
    // The opening story has saved its answer; the game manager opens the panel.
    void OpenAfterStory(int useType) {
        // The answer has to be saved before Show, which takes its starting profile from the save.
        // Everything except useType keeps its initial value, so a loop over cases also starts
        // without a name and with easy mode off.
        ActorMessage story;
        story.useType = useType;
        SaveProfile(story);
        // Counting the calls, rather than setting a flag, lets a test tell one callback from two.
        p.creat->Show([this] { ++done; });
    }
    // Opened and named by a high-school student, so easy mode stays off.
    void OpenAtElectives() {
        OpenAfterStory(1);
        p.ConfirmName("小红");
        // A failed ASSERT leaves only this helper; the calling test would carry on.
        ASSERT_TRUE(p.creat->isSetWenliing);
        // Tips from the name step are dropped so that a test sees just those its own clicks cause.
        host.tips.clear();
    }
    // Slots are read by position whether they are shown or hidden, so a hidden slot still
    // contributes the picture it last held.
    std::vector<std::shared_ptr<Sprite>> SlotPictures() const {
        std::vector<std::shared_ptr<Sprite>> out;
        for (int i = 0; i < 3; ++i) out.push_back(p.card.SlotImage(i).sprite());
        return out;
    }
    // Works because togglePictures runs parallel to kSubjectOrder. The subject has to be in that
    // list: for an unknown one, find returns the end and the index would lie past the last
    // subject.
    std::shared_ptr<Sprite> TogglePicture(std::string_view subject) const {
        const auto at = std::find(IDCard::kSubjectOrder.begin(), IDCard::kSubjectOrder.end(), subject);
        return p.togglePictures[static_cast<std::size_t>(at - IDCard::kSubjectOrder.begin())];
    }
    // Saves of the profile so far, counted by how far its copy rotation has moved (mod 4).
    static int Rotation() { return static_cast<int>(SaveManager::NextSuffix(kActorMessageFile).value()); }

    // Tests that loop over cases assign a newly built panel here, so ticks and fields of one case
    // do not reach the next.
    PanelParts p;
    int done = 0;
};

TEST_F(CreatActorTest, ShowOpensTheNameStepWithTheSavedProfileAndEverySubjectOff) {
    for (Toggle* t : p.subjects) t->SetIsOn(true);  // left on from authoring
    OpenAfterStory(3);

    EXPECT_TRUE(p.panel->activeSelf());
    ASSERT_TRUE(p.creat->message);
    EXPECT_EQ(p.creat->message->useType, 3);
    EXPECT_TRUE(p.creat->isSetNameing);
    EXPECT_FALSE(p.creat->isSetWenliing);
    EXPECT_TRUE(p.setName->activeSelf());
    EXPECT_FALSE(p.setWenli->activeSelf());
    EXPECT_FALSE(p.card.nameText->gameObject().activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(p.card.Shown(i)) << i;
    for (Toggle* t : p.subjects) EXPECT_FALSE(t->isOn()) << t->gameObject().name();
    EXPECT_TRUE(p.creat->selectedLevelNames.empty());  // switching off reported nothing
    EXPECT_TRUE(host.tips.empty());
}

TEST_F(CreatActorTest, ShowWithoutASavedProfileStartsANewOne) {
    // With no file to load, Show starts from a default profile held in memory, hence answer 0 and
    // no name.
    p.creat->Show([] {});
    ASSERT_TRUE(p.creat->message);
    EXPECT_EQ(p.creat->message->useType, 0);
    EXPECT_FALSE(p.creat->message->name.has_value());
    EXPECT_FALSE(SaveManager::HasFile(kActorMessageFile));  // nothing is written before a confirmation
}

TEST_F(CreatActorTest, AnEmptyNameIsRefusedWithATip) {
    OpenAfterStory(1);
    p.ConfirmName("");
    EXPECT_EQ(host.tips, std::vector<std::string>{kNoName});
    EXPECT_TRUE(p.creat->isSetNameing);
    EXPECT_FALSE(p.creat->isSetWenliing);
    EXPECT_TRUE(p.setName->activeSelf());
    EXPECT_FALSE(SavedProfile()->name.has_value());
    // The click sound belongs to an accepted name, so a refusal stays silent.
    EXPECT_FALSE(p.creat->audio.IsPlaying());
}

TEST_F(CreatActorTest, ANameOfTwoBlanksIsTakenAsTypedAndOpensTheElectiveStep) {
    OpenAfterStory(1);
    // Only the empty string counts as no name; two blanks pass and are stored untrimmed.
    p.ConfirmName("  ");
    EXPECT_TRUE(host.tips.empty());
    EXPECT_EQ(SavedProfile()->name, std::optional<std::string>("  "));
    EXPECT_FALSE(p.creat->isSetNameing);
    EXPECT_TRUE(p.creat->isSetWenliing);
    EXPECT_FALSE(p.setName->activeSelf());
    EXPECT_TRUE(p.setWenli->activeSelf());
    EXPECT_TRUE(p.card.nameText->gameObject().activeSelf());
    EXPECT_EQ(p.card.nameText->text, "  ");  // the card drew from the save
    EXPECT_TRUE(p.creat->audio.IsPlaying());

    p.ConfirmName("again");  // the name step is closed
    EXPECT_EQ(SavedProfile()->name, std::optional<std::string>("  "));
}

TEST_F(CreatActorTest, TheRandomButtonFillsInNamesFromTheList) {
    OpenAfterStory(1);
    Expand::SetRandomSeed2TrueRandom(7);
    const std::vector<std::string>& names = p.creat->randomName;
    // Stops here on a wrong size, because front and back on an empty list would be undefined.
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.front(), "狗蛋");
    EXPECT_EQ(names.back(), "小红");
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        p.randomButton->Press();
        EXPECT_NE(std::find(names.begin(), names.end(), p.nameField->text()), names.end()) << p.nameField->text();
        seen.insert(p.nameField->text());
    }
    // The set drops repeats, so this counts different names. Forty presses over twelve names
    // giving more than three shows that the button does not stick to one.
    EXPECT_GT(seen.size(), 3u);
}

TEST_F(CreatActorTest, EasyModeAtNameConfirmationFollowsTheStoryAnswer) {
    struct Case {
        int useType;
        bool easy;
    };
    // Answer 1 is the high-school student and leaves easy mode off; 2, 3 and 4 switch it on. The
    // saved profile, the message in memory, the toggle and the card's mark must all show the same
    // result.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE("useType " + std::to_string(c.useType));
        p = BuildPanel(engine.world(), AllPictures());
        host.tips.clear();
        OpenAfterStory(c.useType);
        p.ConfirmName("大头");

        EXPECT_EQ(SavedProfile()->isChildMode, c.easy);
        EXPECT_EQ(p.creat->message->isChildMode, c.easy);
        EXPECT_EQ(p.childMode->isOn(), c.easy);
        EXPECT_EQ(p.card.mark->activeSelf(), c.easy);
        EXPECT_EQ(p.creat->selectChild.IsPlaying(), c.easy);
        // For answer 1 neither clip may play, since the toggle was off and stays off.
        EXPECT_FALSE(p.creat->notselectChild.IsPlaying());
        EXPECT_EQ(host.tips, c.easy ? std::vector<std::string>{kAutoEasy} : std::vector<std::string>{});
        EXPECT_EQ(SavedProfile()->name, std::optional<std::string>("大头"));
        p.creat->selectChild.Stop();
    }
}

TEST_F(CreatActorTest, AutomaticEasyModeIsAppliedOnceWhetherOrNotTheToggleWasAlreadyOn) {
    // Switching the toggle on beforehand must not let the confirmation skip its easy mode save:
    // both cases expect two saves. The run with answer 1 after the loop expects just the one for
    // the name.
    for (const bool alreadyOn : {false, true}) {
        SCOPED_TRACE(alreadyOn ? "toggle switched on first" : "toggle off");
        p = BuildPanel(engine.world(), AllPictures());
        OpenAfterStory(2);
        if (alreadyOn) p.childMode->SetIsOn(true);
        // Read after the toggle was switched on, because that switch saves too and must not be
        // counted. Adding 4 before the modulo handles the wrap: 3 before and 1 after gives (1 - 3
        // + 4) % 4 = 2.
        const int before = Rotation();
        p.ConfirmName("虎子");
        // One save for the name and one for easy mode.
        EXPECT_EQ((Rotation() - before + 4) % 4, 2);
        EXPECT_TRUE(SavedProfile()->isChildMode);
    }
    p = BuildPanel(engine.world(), AllPictures());
    OpenAfterStory(1);
    const int before = Rotation();
    p.ConfirmName("虎子");
    EXPECT_EQ((Rotation() - before + 4) % 4, 1);
}

TEST_F(CreatActorTest, TheEasyModeToggleSavesAndPlaysItsSoundInEitherStep) {
    p.creat->OnChildModeChange(true);  // before Show: there is no profile being built
    EXPECT_FALSE(SaveManager::HasFile(kActorMessageFile));

    OpenAfterStory(1);
    // The toggle saves at once, even though no name has been confirmed yet.
    p.childMode->SetIsOn(true);  // name step
    EXPECT_TRUE(SavedProfile()->isChildMode);
    EXPECT_TRUE(p.creat->selectChild.IsPlaying());
    EXPECT_FALSE(p.creat->notselectChild.IsPlaying());

    p.ConfirmName("柱子");
    // Easy mode was chosen by hand and the answer is 1, so the tip about automatic easy mode must
    // not appear.
    EXPECT_TRUE(host.tips.empty());
    EXPECT_TRUE(p.card.mark->activeSelf());
    p.childMode->SetIsOn(false);  // elective step
    EXPECT_FALSE(SavedProfile()->isChildMode);
    EXPECT_FALSE(p.card.mark->activeSelf());
    EXPECT_TRUE(p.creat->notselectChild.IsPlaying());
    // Switching the toggle saved the profile again, and the name confirmed earlier has to survive
    // that.
    EXPECT_EQ(SavedProfile()->name, std::optional<std::string>("柱子"));
}

TEST_F(CreatActorTest, TickedSubjectsGoOnTheCardWithTheTogglesPictures) {
    OpenAtElectives();
    p.Click("化学");
    p.Click("历史");
    p.Click("物理");
    // Slots fill in click order, not in the order of the toggles: 化学 takes slot 0 although 物理
    // comes before it in kSubjectOrder.
    EXPECT_EQ(SlotPictures(), (std::vector{TogglePicture("化学"), TogglePicture("历史"), TogglePicture("物理")}));
    EXPECT_EQ(p.creat->selectedLevelNames.Elements(), (std::vector<std::string>{"化学", "历史", "物理"}));
    EXPECT_TRUE(host.tips.empty());
}

TEST_F(CreatActorTest, AFourthSubjectIsUntickedWithATipAndTheCardUnchanged) {
    OpenAtElectives();
    p.Click("物理");
    p.Click("化学");
    p.Click("生物");
    // This and the next line take copies, so they keep the state from before the fourth click for
    // the comparisons below.
    const auto card = SlotPictures();
    const auto entries = p.card.card->subjects;
    p.Click("地理");

    // The refused toggle is switched back off by the panel. That must not disturb the three
    // accepted subjects, neither in the set nor on the card.
    EXPECT_FALSE(p.Subject("地理").isOn());
    EXPECT_EQ(host.tips, std::vector<std::string>{kOnlyThree});
    EXPECT_EQ(p.creat->selectedLevelNames.Elements(), (std::vector<std::string>{"物理", "化学", "生物"}));
    EXPECT_EQ(SlotPictures(), card);
    EXPECT_EQ(p.card.card->subjects, entries);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(p.card.Shown(i)) << i;

    host.tips.clear();
    p.creat->OnClickSetSubject();  // still exactly three: accepted
    EXPECT_TRUE(host.tips.empty());
    EXPECT_EQ(SavedProfile()->selectedLevelName, (std::vector<std::string>{"物理", "化学", "生物"}));
}

TEST_F(CreatActorTest, ConfirmingFewerThanThreeElectivesIsRefused) {
    OpenAtElectives();
    // The first press comes with no elective ticked and the second with two, so the same tip is
    // expected twice.
    p.confirmSubject->Press();
    p.Click("政治");
    p.Click("地理");
    p.confirmSubject->Press();
    EXPECT_EQ(host.tips, (std::vector<std::string>{kMustThree, kMustThree}));
    EXPECT_TRUE(p.creat->isSetWenliing);
    EXPECT_TRUE(p.setWenli->activeSelf());
    EXPECT_TRUE(SavedProfile()->selectedLevelName.empty());
}

TEST_F(CreatActorTest, ElectivesAreStoredInTheSetsOrder) {
    struct Case {
        const char* what;
        std::vector<const char*> clicks;
        std::vector<std::string> stored;
    };
    // In the first case the second click on 化学 unticks it and frees place 1, which 地理 then takes,
    // giving 物理, 地理, 生物. In the second case the first six clicks tick and untick all three, so the
    // set is empty and the next three subjects are stored in click order.
    const std::vector<Case> cases = {
        {"replacing the middle subject", {"物理", "化学", "生物", "化学", "地理"}, {"物理", "地理", "生物"}},
        {"after unticking all three", {"物理", "化学", "生物", "物理", "化学", "生物", "历史", "政治", "地理"}, {"历史", "政治", "地理"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p = BuildPanel(engine.world(), AllPictures());
        OpenAtElectives();
        for (const char* subject : c.clicks) p.Click(subject);
        p.confirmSubject->Press();
        EXPECT_TRUE(host.tips.empty());
        EXPECT_EQ(SavedProfile()->selectedLevelName, c.stored);
        // The card, redrawn from the save, shows the electives in that order.
        std::vector<std::shared_ptr<Sprite>> expected;
        for (const std::string& s : c.stored) {
            const auto at = std::find(IDCard::kSubjectOrder.begin(), IDCard::kSubjectOrder.end(), s);
            // SubjectSprite takes a position in kSubjectOrder, so the stored name is turned into
            // its index first.
            expected.push_back(p.card.card->SubjectSprite(static_cast<std::size_t>(at - IDCard::kSubjectOrder.begin())));
        }
        EXPECT_EQ(SlotPictures(), expected);
    }
}

TEST_F(CreatActorTest, RemovingTheMiddleSubjectAndAddingAnotherUsesSlotOne) {
    OpenAtElectives();
    p.Click("物理");
    p.Click("化学");
    p.Click("生物");
    p.Click("化学");
    // The slot is only hidden; 生物 does not move down from slot 2, which keeps the card in step
    // with the set's order.
    EXPECT_FALSE(p.card.Shown(1));
    p.Click("地理");
    EXPECT_TRUE(p.card.Shown(1));
    EXPECT_EQ(p.card.SlotImage(1).sprite(), TogglePicture("地理"));
    EXPECT_EQ(p.card.card->subjects[1], "地理");
}

TEST_F(CreatActorTest, ClosingWaitsTheClipLengthInRealTimeThenHidesAndCallsBack) {
    OpenAtElectives();
    p.Click("政治");
    p.Click("历史");
    p.Click("地理");
    Time::SetTimeScale(0);  // game time stands still; the closing must not
    p.confirmSubject->Press();

    EXPECT_FALSE(p.creat->isSetWenliing);
    EXPECT_FALSE(p.setWenli->activeSelf());
    EXPECT_EQ(p.creat->anim->currentState(), "creatActorEnd");
    EXPECT_TRUE(p.panel->activeSelf());
    // The profile is already stored while the panel is still visible, so saving does not wait for
    // the closing clip.
    const ActorMessage saved = *SavedProfile();
    EXPECT_EQ(saved.name, std::optional<std::string>("小红"));
    EXPECT_EQ(saved.selectedLevelName, (std::vector<std::string>{"政治", "历史", "地理"}));
    EXPECT_FALSE(saved.isChildMode);

    // Eight frames of 0.1 s end before the 0.9 s clip does, so the panel has to be open still. The
    // next two frames bring the total to 1.0 s and close it.
    Frames(8, 0.1f);  // 0.8 s of real time
    EXPECT_TRUE(p.panel->activeSelf());
    EXPECT_EQ(done, 0);
    Frames(2, 0.1f);  // past 0.9 s
    EXPECT_FALSE(p.panel->activeSelf());
    EXPECT_EQ(done, 1);
    // Another second must not run the callback again.
    Frames(10, 0.1f);
    EXPECT_EQ(done, 1);
}

TEST_F(CreatActorTest, ASecondShowStartsOverWithoutDoubledHandlers) {
    OpenAtElectives();
    p.Click("物理");
    p.Click("化学");
    // Opens the panel again while the first round is unfinished, so its two ticks and its attached
    // handlers are still there to be dealt with.
    p.creat->Show([] {});
    EXPECT_TRUE(p.creat->selectedLevelNames.empty());
    EXPECT_FALSE(p.Subject("物理").isOn());
    p.ConfirmName("阿大");
    p.Click("生物");
    EXPECT_EQ(p.creat->selectedLevelNames.Elements(), std::vector<std::string>{"生物"});
    // A handler attached twice could put 生物 on the card a second time, which would show up in slot
    // 1.
    EXPECT_TRUE(p.card.Shown(0));
    EXPECT_FALSE(p.card.Shown(1));
}

}  // namespace
}  // namespace varunel
