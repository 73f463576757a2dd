/*
 * Pins how a student profile is written to disk and read back. The fixture tests save a profile,
 * load the stored JSON text through SaveManager and then look for the same text, escaped once
 * more, in the raw file, so the decoded value and the bytes on disk are both checked. The reading
 * test parses JSON text directly, without a save, and the last test covers the display names of
 * the tracks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/json/JsonWriter.h"
#include "profile/ActorMessage.h"
#include "profile/ExpandForGaoKao.h"
#include "tests/profile/ProfileTestSupport.h"

namespace varunel {
namespace {

using profile_testing::ProfileTest;

class ActorMessageSave : public ProfileTest {
protected:
    // The one copy of "actorMessage" the first save wrote.
    std::string CopyOnDisk() {
        // Pending writes have to land before the directory is listed, or the count below could
        // miss the copy.
        SaveManager::WaitForPendingWrites();
        std::string found;
        int copies = 0;
        for (const auto& entry : std::filesystem::directory_iterator(saves.Path())) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test that skips other files in the save directory.
            if (entry.path().filename().string().rfind("actorMessage_", 0) != 0) continue;
            found = testing::ReadFile(entry.path());
            ++copies;
        }
        // With two copies, the text returned would depend on the unspecified listing order, so the
        // count must be exactly one.
        EXPECT_EQ(copies, 1);
        return found;
    }
};

TEST_F(ActorMessageSave, ANewProfileIsStoredWithNullNameAndMembersInOrder) {
    SaveProfile(ActorMessage{});
    const std::string expected =
        R"({"wenliType":0,"name":null,"wenli":0,"selectedLevelName":[],"isChildMode":false,"useCheatCount":0,"useType":0})";
    const Json stored = SaveManager::Load(kActorMessageFile, kActorMessageKey);
    ASSERT_TRUE(stored.is_string());
    EXPECT_EQ(stored.get<std::string>(), expected);
    // WriteJson quotes and escapes the text, because the profile is stored as a JSON string inside
    // JSON: {"name" becomes {\"name\" in the file.
    EXPECT_NE(CopyOnDisk().find("\"data\":" + WriteJson(Json(expected))), std::string::npos);
}

TEST_F(ActorMessageSave, AFilledProfileIsStoredExactly) {
    ActorMessage profile;
    profile.name = "小明";
    profile.wenli = 1;
    profile.selectedLevelName = {"物理", "地理", "生物"};
    profile.isChildMode = true;
    profile.useCheatCount = 2;
    profile.useType = 3;
    SaveProfile(profile);
    // The writer spells every character outside ASCII as a \u escape with capital hex digits.
    const std::string expected =
        R"({"wenliType":1,"name":"\u5C0F\u660E","wenli":1,"selectedLevelName":["\u7269\u7406","\u5730\u7406","\u751F\u7269"],)"
        R"("isChildMode":true,"useCheatCount":2,"useType":3})";
    EXPECT_EQ(SaveManager::Load(kActorMessageFile, kActorMessageKey), Json(expected));
    EXPECT_NE(CopyOnDisk().find("\"data\":" + WriteJson(Json(expected))), std::string::npos);

    const std::optional<ActorMessage> back = SavedProfile();
    // This has to stop the test on failure, since the lines below dereference the optional.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, profile.name);
    EXPECT_EQ(back->wenliType(), WenliType::li);
    EXPECT_EQ(back->selectedLevelName, profile.selectedLevelName);
    EXPECT_TRUE(back->isChildMode);
    EXPECT_EQ(back->useCheatCount, 2);
    EXPECT_EQ(back->useType, 3);
}

TEST(ActorMessageRead, MissingMembersKeepInitialValuesAndTheDerivedTrackIsIgnored) {
    // No "useCheatCount" and no "name"; "wenliType" disagrees with "wenli" and must not win.
    const auto profile = JsonMapper::FromText<ActorMessage>(
        R"({"wenliType":1,"wenli":0,"selectedLevelName":["化学"],"isChildMode":true,"useType":2})");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->useCheatCount, 0);
    EXPECT_FALSE(profile->name.has_value());
    EXPECT_EQ(profile->wenli, 0);
    EXPECT_EQ(profile->wenliType(), WenliType::wen);
    EXPECT_EQ(profile->selectedLevelName, std::vector<std::string>{"化学"});
    EXPECT_TRUE(profile->isChildMode);
    EXPECT_EQ(profile->useType, 2);

    // Blanks are neither trimmed nor taken for a missing name.
    const auto named = JsonMapper::FromText<ActorMessage>(R"({"name":"  "})");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->name, std::optional<std::string>("  "));
}

TEST(ExpandForGaoKao, WenliNames) {
    struct Case {
        WenliType type;
        const char* name;
    };
    // 7 and -1 match no named track and fall back to 文科, as wen does.
    for (const Case& c : {Case{WenliType::li, "理科"}, Case{WenliType::wen, "文科"}, Case{static_cast<WenliType>(7), "文科"},
                          Case{static_cast<WenliType>(-1), "文科"}}) {
        EXPECT_EQ(ExpandForGaoKao::GetWenliName(c.type), c.name) << static_cast<int>(c.type);
    }
}

}  // namespace
}  // namespace varunel
