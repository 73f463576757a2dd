/*
 * Plays exam papers in the main scene and follows the three aids from the desk button through the
 * panel to the saved data. An aid is known by its index 0 to 2, which picks both its button name
 * and its place in the stored counts. The fixture turns an index into scripted clicks and reads
 * the shown texts back. Each test launches with a student and enters a paper before the first
 * click, because the aid buttons sit on the paper's panel.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

#include "PaperSceneSupport.h"
#include "engine/json/JsonWriter.h"
#include "platform/ad/ADManager.h"

namespace varunel::main_testing {
namespace {

constexpr const char* kAidPanel = "Canvas/ExaminationPanel/CheatPanel";
// The order matters: using index 0 turns the stored counts into 0, 1, 1 and using index 2 turns
// them into 1, 1, 0.
const std::vector<std::string> kAidButtons = {"Lots", "Dice", "Sticks"};

// A video that is always ready and reports back at once, with a failure flag: the refill pays all the same.
class ReadyVideo : public ADManager {
public:
    bool CanPlayVideo() override { return true; }
    void PlayVideoAd(VideoAdCallBack callBack) override {
        ++plays;
        // Runs inside the click itself, so the refill is already done when the script's single
        // following frame ends.
        callBack(false);
    }
    int plays = 0;
};

class Aids : public PaperScene {
protected:
    void Open(int aid) { Play("click Canvas/ExaminationPanel/Aids/" + kAidButtons[static_cast<std::size_t>(aid)] + "\nwait 0.3\n"); }
    void Use() { Play(std::string("click ") + kAidPanel + "/Card/Use\nframes 1\n"); }
    std::string DeskCount(int aid) {
        return Component<Text>("Canvas/ExaminationPanel/Aids/" + kAidButtons[static_cast<std::size_t>(aid)] + "/Count/Text").text;
    }
    std::string PanelText(const std::string& name) { return Component<Text>(std::string(kAidPanel) + "/Card/" + name).text; }
    // Reads the profile back from the save, not from the running game. The result is dereferenced
    // unchecked, so a profile must have been saved first.
    int SavedUses() { return SaveManager::LoadObject<ActorMessage>(kActorMessageFile, kActorMessageKey)->useCheatCount; }
};

TEST_F(Aids, AFirstPaperHoldsOneOfEachAndTheLotIsToppedUpOnTheNextPaper) {
    LaunchWithStudent();
    EnterPaper();
    for (int aid = 0; aid < 3; ++aid) EXPECT_EQ(DeskCount(aid), "x1");
    Open(0);
    EXPECT_TRUE(Shown(kAidPanel));
    EXPECT_EQ(PanelText("Name"), "抓阄");
    EXPECT_EQ(PanelText("Count"), "x1");
    EXPECT_EQ(PanelText("Probability"), "蒙对概率:30%");
    EXPECT_TRUE(Shown(std::string(kAidPanel) + "/Card/Icons/Lots"));
    EXPECT_FALSE(Shown(std::string(kAidPanel) + "/Card/Icons/Dice"));
    Use();
    EXPECT_FALSE(Shown(kAidPanel));
    EXPECT_EQ(DeskCount(0), "x0");
    EXPECT_EQ(StoredCheatCounts(), (std::vector<int>{0, 1, 1}));
    // The counts are stored as JSON text inside a JSON string, so the text searched for is
    // "data":"[0,1,1]", with quotes around the array.
    EXPECT_NE(CopiesOf("cheatCount").find("\"data\":" + WriteJson(Json("[0,1,1]"))), std::string::npos) << CopiesOf("cheatCount");
    EXPECT_EQ(SavedUses(), 1);
    // The lot shows its letter and leaves again.
    EXPECT_TRUE(Shown("Canvas/ExaminationPanel/AidShows/LotsShow"));
    Play("wait 2.4\n");
    EXPECT_FALSE(Shown("Canvas/ExaminationPanel/AidShows/LotsShow"));

    for (int page = 0; page < 4; ++page) Next();
    HandIn();
    Play("wait 2.2\n");
    EnterPaper("历史");
    EXPECT_EQ(DeskCount(0), "x1");
    EXPECT_EQ(StoredCheatCounts(), (std::vector<int>{0, 1, 1}));  // the top-up is saved with the next use
}

TEST_F(Aids, TheSticksAlwaysShowTheRightLetterAndAnAidUsedUpRefusesWithoutConsuming) {
    LaunchWithStudent();
    EnterPaper();
    // Turns a position into its letter: 0 gives "A", 2 gives "C".
    const std::string right(1, static_cast<char>('A' + RightPosition()));
    // One matching letter could be luck, thirty in a row hardly. Opening the panel costs nothing
    // either: the single stick is still there for the use after the loop.
    for (int i = 0; i < 30; ++i) {
        Open(2);
        ASSERT_EQ(paper().cheatRsoult, RightPosition());
    }
    Use();
    EXPECT_EQ(Component<Text>("Canvas/ExaminationPanel/AidShows/SticksShow/Stick/Letter").text, right);
    EXPECT_EQ(ShownQuestion().select, -1);  // an aid only shows; the player still ticks
    Play("wait 2.6\n");

    testing::LogCapture log;
    Open(2);
    EXPECT_EQ(PanelText("Count"), "x0");
    EXPECT_EQ(PanelText("Probability"), "蒙对概率:100%");
    Use();
    EXPECT_TRUE(Shown(kAidPanel));
    EXPECT_EQ(TipText(), "该道具数量不足,点击下方播放广告增加数量");
    EXPECT_EQ(StoredCheatCounts(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(SavedUses(), 1);
    EXPECT_FALSE(Shown("Canvas/ExaminationPanel/AidShows/SticksShow"));
}

TEST_F(Aids, AVideoAddsFiveDiceAndThreeSticksAndWithoutOneNothingChanges) {
    std::ofstream(dataDir / "local_sdk.json") << R"({"ad": {"videoFill": false}})";  // no video is ready
    LaunchWithStudent();
    EnterPaper();
    Open(1);
    Play(std::string("click ") + kAidPanel + "/Card/Video\nframes 1\n");
    EXPECT_EQ(TipText(), "广告还没准备好");
    EXPECT_EQ(DeskCount(1), "x1");
    EXPECT_FALSE(SaveManager::HasFile("cheatCount"));

    auto video = std::make_unique<ReadyVideo>();
    // Taken before the move: ownership passes to the manager but the object stays where it is, so
    // the play count can still be read.
    ReadyVideo& ads = *video;
    manager().aDManager = std::move(video);
    Play(std::string("click ") + kAidPanel + "/Card/Video\nframes 1\n");
    EXPECT_EQ(ads.plays, 1);
    // One video refills two aids at once, though it was started from the dice panel: 1 + 5 = 6
    // dice and 1 + 3 = 4 sticks, while the lot stays at 1.
    EXPECT_EQ(StoredCheatCounts(), (std::vector<int>{1, 6, 4}));
    EXPECT_EQ(DeskCount(0), "x1");
    EXPECT_EQ(DeskCount(1), "x6");
    EXPECT_EQ(DeskCount(2), "x4");
    EXPECT_EQ(PanelText("Count"), "x6");
}

}  // namespace
}  // namespace varunel::main_testing
