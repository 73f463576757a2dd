/*
 * Checks the student card, which is filled in two ways. Set redraws the name, pictures and easy
 * mode mark from the saved profile, so a change shows only after a save and another Set. Init,
 * OnAddSubject and OnRemoveSubject change the three slots live while electives are being picked.
 * In both ways a slot's visibility is separate from its picture and its entry in subjects, and the
 * tests look at these separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "profile/IDCard.h"
#include "tests/profile/ProfileTestSupport.h"

namespace varunel {
namespace {

using namespace profile_testing;

class IDCardTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        parts = BuildCard(engine.world().CreateObject("Desk"), AllPictures());
    }
    std::shared_ptr<Sprite> Sp(const char* name) { return Sprite::FromFile(assets.Path() / "subjects" / name); }

    CardParts parts;
};

TEST_F(IDCardTest, SetDrawsNamePicturesInProfileOrderAndTheEasyModeMark) {
    ActorMessage profile;
    profile.name = "铁柱";
    profile.selectedLevelName = {"化学", "历史", "物理"};
    profile.isChildMode = true;
    SaveProfile(profile);
    parts.card->Set();

    EXPECT_EQ(parts.nameText->text, "铁柱");
    // Positions in the subject order for the profile's electives: 化学 is 1, 历史 is 4 and 物理 is 0.
    // Slots follow the profile's order, not this one.
    const int expected[] = {1, 4, 0};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(parts.Shown(slot)) << slot;
        const std::shared_ptr<Sprite>& shown = parts.SlotImage(slot).sprite();
        // Must stop the test on null, because the sprite is dereferenced below.
        ASSERT_NE(shown, nullptr) << slot;
        EXPECT_EQ(shown, parts.card->SubjectSprite(static_cast<std::size_t>(expected[slot]))) << slot;
        EXPECT_EQ(shown->name(), Picture(static_cast<std::size_t>(expected[slot])).FullPath().string()) << slot;
        EXPECT_TRUE(shown->valid()) << slot;
    }
    EXPECT_TRUE(parts.mark->activeSelf());

    profile.isChildMode = false;
    // The card reads the save, not this local profile, so the change has to be saved before Set.
    SaveProfile(profile);
    parts.card->Set();
    EXPECT_FALSE(parts.mark->activeSelf());
}

TEST_F(IDCardTest, SetLeavesUnknownEntriesPicturesAndSlotsBeyondTheElectivesAsTheyAre) {
    const std::shared_ptr<Sprite> before = Sp("biology.svg");
    // Gives slot 0 a known picture beforehand, so that keeping it can be told from drawing
    // nothing.
    parts.SlotImage(0).SetSprite(before);
    ActorMessage profile;
    profile.name = "";
    // 语文 is no elective and has no picture, 地理 is at position 5, and with two entries slot 2 has
    // nothing to draw.
    profile.selectedLevelName = {"语文", "地理"};
    SaveProfile(profile);
    parts.card->Set();

    EXPECT_TRUE(parts.Shown(0));
    EXPECT_EQ(parts.SlotImage(0).sprite(), before);  // not an elective: picture kept, slot shown
    EXPECT_TRUE(parts.Shown(1));
    EXPECT_EQ(parts.SlotImage(1).sprite(), parts.card->SubjectSprite(5));
    EXPECT_FALSE(parts.Shown(2));
    EXPECT_EQ(parts.SlotImage(2).sprite(), nullptr);
    EXPECT_FALSE(parts.mark->activeSelf());
}

TEST_F(IDCardTest, SetWithoutASavedProfileLogsAndChangesNothing) {
    // Capturing has to start before Set, or the error would be missed.
    testing::LogCapture log;
    parts.nameText->text = "old";
    parts.card->Set();
    EXPECT_EQ(parts.nameText->text, "old");
    EXPECT_TRUE(log.HasContaining(LogKind::Error, "no student profile"));
}

TEST_F(IDCardTest, AddingFillsTheLowestFreeSlotAndAFourthSubjectIsIgnored) {
    const auto phys = Sp("physics.svg"), chem = Sp("chemistry.svg"), bio = Sp("biology.svg"), geo = Sp("geography.svg");
    // Hides the slots first, since a free slot is one that is not shown.
    parts.card->Init();
    parts.card->OnAddSubject("物理", phys);
    parts.card->OnAddSubject("化学", chem);
    parts.card->OnAddSubject("生物", bio);
    parts.card->OnAddSubject("地理", geo);  // all three shown: nothing changes
    EXPECT_EQ(parts.card->subjects, (std::vector<std::string>{"物理", "化学", "生物"}));
    EXPECT_EQ(parts.SlotImage(0).sprite(), phys);
    EXPECT_EQ(parts.SlotImage(1).sprite(), chem);
    EXPECT_EQ(parts.SlotImage(2).sprite(), bio);

    // Removing hides slot 1 and leaves the others where they are, so a gap stays in the middle.
    parts.card->OnRemoveSubject("化学");
    EXPECT_FALSE(parts.Shown(1));
    EXPECT_TRUE(parts.Shown(0));
    EXPECT_TRUE(parts.Shown(2));
    EXPECT_EQ(parts.card->subjects[1], "化学");  // the entry stays while hidden

    // Slot 1 is now the lowest hidden one, so 地理 goes there and overwrites the leftover 化学 entry.
    parts.card->OnAddSubject("地理", geo);
    EXPECT_TRUE(parts.Shown(1));
    EXPECT_EQ(parts.card->subjects[1], "地理");
    EXPECT_EQ(parts.SlotImage(1).sprite(), geo);

    parts.card->OnRemoveSubject("历史");  // not on the card
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(parts.Shown(i)) << i;

    parts.card->Init();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(parts.Shown(i)) << i;
}

TEST_F(IDCardTest, AContainerWithTooFewSlotsIsReportedNotCrashedOn) {
    testing::LogCapture log;
    GameObject& bare = engine.world().CreateObject("Bare");
    IDCard& card = bare.AddComponent<IDCard>();
    card.slotParentTrans = &bare.CreateChild("Slots");
    // This one child covers both reports: slot 0 exists without an Image, and slot 1 does not
    // exist.
    card.slotParentTrans->CreateChild("Only");  // no Image, one slot
    card.Init();
    card.OnAddSubject("物理", nullptr);
    EXPECT_TRUE(log.HasContaining(LogKind::Error, "has no slot 1"));
    EXPECT_TRUE(log.HasContaining(LogKind::Error, "has no Image"));
}

}  // namespace
}  // namespace varunel
