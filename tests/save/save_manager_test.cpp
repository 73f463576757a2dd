/*
 * Drives SaveManager over an in-memory store and checks which stored copy it reads, which one it
 * writes next and the exact text it writes. A file rotates through four suffixed copies carrying
 * time stamps, and an index, itself rotated, lists the known files. Init picks the newest readable
 * copy of each, so a second Init over the same store acts as a restart. The manager is static: the
 * fixture sets its clock and listeners before a test and removes them afterwards. The store
 * records its calls in order, which lets the tests check the sequence of writes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "save/SaveManager.h"
#include "save/SettingData.h"
#include "tests/save/SaveRecords.h"
#include "tests/save/SaveTestSupport.h"

namespace varunel {
namespace {

using testing::LevelResult;
using testing::LogCapture;
using testing::MemorySave;
using testing::Profile;

// Data copies and index copies both keep their stamp under this key, next to the ordinary entries.
constexpr const char* kStamp = "TimeStamp_Irreplaceable";

// A data copy whose key "k" names the copy, so the test can tell which one was loaded.
std::string DataCopy(double stamp, const std::string& marker) {
    // DataCopy(100, "c0") gives {"k":"c0","TimeStamp_Irreplaceable":100.0}.
    return R"({"k":")" + marker + R"(",")" + kStamp + R"(":)" + WriteJson(Json(stamp)) + "}";
}

// Listed files are keys with a null value; the stamp is one more key in the same object.
std::string IndexCopy(double stamp, const std::vector<std::string>& names) {
    Json index = Json::object();
    for (const std::string& n : names) index[n] = nullptr;
    index[kStamp] = stamp;
    return WriteJson(index);
}

class SaveManagerTest : public ::testing::Test {
protected:
    // Each clock reading is one higher than the last, so stamps rise without waiting for real
    // time. The events are static, so they are emptied before the counters subscribe; a leftover
    // listener would otherwise still be called.
    void SetUp() override {
        SaveManager::SetClock([this] { return clock += 1; });
        crashes = oldFiles = 0;
        SaveManager::dataCrash.Clear();
        SaveManager::usingOldFile.Clear();
        subscriptions.push_back(SaveManager::dataCrash += [this] { ++crashes; });
        subscriptions.push_back(SaveManager::usingOldFile += [this] { ++oldFiles; });
    }
    // The clock and both listeners capture this fixture, so they must be gone from the static
    // manager before the fixture is destroyed.
    void TearDown() override {
        SaveManager::SetClock({});
        SaveManager::dataCrash.Clear();
        SaveManager::usingOldFile.Clear();
    }
    // Every call builds a new MemorySave on the same store, so the copies outlive the back-end.
    // Calls made during Init are dropped, leaving a test to see just its own writes.
    void Start() {
        SaveManager::Init(std::make_unique<MemorySave>(store));
        store->calls.clear();
    }
    // Gives an empty text when the file or key is missing or the value is not a string.
    std::string Marker(const std::string& file) {
        const Json value = SaveManager::Load(file, "k");
        return value.is_string() ? value.get<std::string>() : "";
    }

    std::shared_ptr<MemorySave::Store> store = std::make_shared<MemorySave::Store>();
    double clock = 1000;
    int crashes = 0;
    int oldFiles = 0;
    LogCapture log;
    std::vector<Subscription> subscriptions;  // the listeners above, for the fixture's life
};

struct SelectionCase {
    const char* what;
    // In suffix order. nullopt leaves the copy out of the store, whereas an empty string is stored
    // as a copy with no text.
    std::array<std::optional<std::string>, 4> copies;
    int loaded;  // copy whose content is in memory, -1 for none
    bool oldFile;
    bool crash;
};

TEST_F(SaveManagerTest, InitTakesTheNewestReadableCopy) {
    // Twenty characters end inside the stamp's key, {"k":"c0","TimeStamp, so the text no longer
    // parses. Its stamp of 900 would have won over the 50 of the intact copy beside it.
    const std::string cut = DataCopy(900, "c0").substr(0, 20);
    const SelectionCase cases[] = {
        {"newest stamp wins", {DataCopy(100, "c0"), DataCopy(300, "c1"), DataCopy(200, "c2"), std::nullopt}, 1, false, false},
        {"equal stamps: the later suffix", {DataCopy(500, "c0"), DataCopy(500, "c1"), std::nullopt, std::nullopt}, 1, false, false},
        {"only the last copy", {std::nullopt, std::nullopt, std::nullopt, DataCopy(1, "c3")}, 3, false, false},
        {"empty text is a missing copy", {std::string(), DataCopy(4, "c1"), std::nullopt, std::nullopt}, 1, false, false},
        {"first copy cut short", {cut, DataCopy(50, "c1"), std::nullopt, std::nullopt}, 1, true, false},
        {"newest copy damaged", {DataCopy(1, "c0"), DataCopy(2, "c1"), "{\"k\":", std::nullopt}, 1, true, false},
        {"a copy that is not an object", {"[1,2]", DataCopy(5, "c1"), std::nullopt, std::nullopt}, 1, true, false},
        {"a copy without time stamp", {R"({"k":"c0"})", DataCopy(5, "c1"), std::nullopt, std::nullopt}, 1, true, false},
        {"stamp as numeric text", {R"({"k":"c0","TimeStamp_Irreplaceable":"700"})", DataCopy(600, "c1"), std::nullopt, std::nullopt}, 0, false, false},
        {"stamps before 1970 still ordered", {DataCopy(-3e7, "c0"), DataCopy(-2e7, "c1"), std::nullopt, std::nullopt}, 1, false, false},
        {"every copy damaged", {cut, "x", "[", "{}"}, -1, false, true},
        {"no copies at all", {std::nullopt, std::nullopt, std::nullopt, std::nullopt}, -1, false, false},
    };
    const std::array<std::string, 4> names = {"Level_First", "Level_Second", "Level_Third", "Level_Forth"};
    for (const SelectionCase& c : cases) {
        store->copies.clear();
        // The index lists Level in every row, so HasFile holds even where no copy can be read:
        // presence comes from the index, not from the copies.
        store->copies["AllFileName_First"] = IndexCopy(1, {"Level"});
        for (int k = 0; k < 4; ++k)
            if (c.copies[k]) store->copies[names[k]] = *c.copies[k];
        log.Clear();
        // All rows share one fixture, so the counters and the log start afresh for each.
        crashes = oldFiles = 0;
        Start();

        EXPECT_TRUE(SaveManager::HasFile("Level")) << c.what;
        EXPECT_EQ(Marker("Level"), c.loaded < 0 ? "" : "c" + std::to_string(c.loaded)) << c.what;
        // After a start, the next write of a data file goes to the very copy that was loaded, or
        // to the first when none was. With c1 loaded, that is "_Second".
        EXPECT_EQ(SaveManager::NextSuffix("Level"), static_cast<SaveFileNumSuffix>(std::max(c.loaded, 0))) << c.what;
        EXPECT_EQ(oldFiles, c.oldFile ? 1 : 0) << c.what;
        EXPECT_EQ(log.Has(LogKind::Log, "Level数据使用了旧数据"), c.oldFile) << c.what;
        // A crash means copies exist and none is readable. With no copies at all, neither event
        // fires.
        EXPECT_EQ(crashes, c.crash ? 1 : 0) << c.what;
        EXPECT_EQ(log.Has(LogKind::Error, "Level数据已经崩溃"), c.crash) << c.what;
    }
}

TEST_F(SaveManagerTest, WritesContinueTheRotationFromTheLoadedCopy) {
    store->copies = {{"AllFileName_First", IndexCopy(1, {"Level"})},
                     {"Level_First", DataCopy(100, "c0")},
                     {"Level_Second", DataCopy(300, "c1")},
                     {"Level_Third", DataCopy(200, "c2")}};
    Start();
    // The loaded copy is "_Second" with stamp 300, so this save replaces it and the next moves on
    // to "_Third". The clock starts at 1000, so both new stamps beat those already stored.
    SaveManager::Save("Level", "k", "new");
    SaveManager::Save("Level", "k", "newer");
    EXPECT_EQ(store->calls, (std::vector<std::string>{"save Level_Second", "save Level_Third"}));
    SaveManager::Init(std::make_unique<MemorySave>(store));
    EXPECT_EQ(Marker("Level"), "newer");
}

TEST_F(SaveManagerTest, AClockSetBackAnHourLosesNeitherANewFileNorTheLatestChange) {
    constexpr double kHour = 3600000;
    // Replaces the ticking clock with one that stands still until the test moves it.
    SaveManager::SetClock([this] { return clock; });
    clock = 1734567890123.0;
    Start();
    SaveManager::Save("actorMessage", "k", "first");
    SaveManager::Save("Level", "k", "levels");
    clock -= kHour;  // during the run
    // The clock now reads less than the stamp of "first". The new stamp must still go past that
    // one, or the restart below would pick the older text.
    SaveManager::Save("actorMessage", "k", "after the step");
    SaveManager::Init(std::make_unique<MemorySave>(store));
    EXPECT_EQ(Marker("actorMessage"), "after the step");

    // The next start still reads the clock an hour behind every stamp on disk.
    SaveManager::Save("cheatCount", "k", "new file");
    SaveManager::Save("actorMessage", "k", "latest");
    SaveManager::Init(std::make_unique<MemorySave>(store));
    // Depends on the index: its new stamp also has to pass the stored ones, or Init would take an
    // older index that does not list cheatCount.
    EXPECT_TRUE(SaveManager::HasFile("cheatCount"));
    EXPECT_EQ(Marker("cheatCount"), "new file");
    EXPECT_EQ(Marker("actorMessage"), "latest");
    EXPECT_EQ(Marker("Level"), "levels");

    // Once the clock is ahead again, stamps follow it.
    clock += 2 * kHour;
    SaveManager::Save("Level", "k", "later");
    // Level had one save, so the restart loaded "_First" and this save went there again. The clock
    // is now an hour past the old stamp, so the reading is used unchanged.
    EXPECT_EQ(Json::parse(store->copies["Level_First"])[kStamp].get<double>(), clock);
}

TEST_F(SaveManagerTest, EqualClockReadingsStillOrderTheCopiesAcrossTheWrap) {
    SaveManager::SetClock([] { return 5000.0; });
    Start();
    // Five new files write the index five times, and five saves of one file use its copies five times: both
    // wrap from "_Forth" to "_First" on the same clock reading.
    const std::vector<std::string> files = {"A", "B", "C", "D", "E"};
    // The index is stamped 5000 to 5004, and the fifth write, the first to list E, lands in
    // "_First". Were the stamps equal, the later suffix would win and "_Forth", without E, would
    // be loaded.
    for (const std::string& f : files) SaveManager::Save(f, "k", f);
    // A already has its "_First" copy from the loop above, so "write 3" lands in "_Forth", "write
    // 4" returns to "_First" and "write 5" ends in "_Second". Equal stamps would bring back "write
    // 3".
    for (int i = 1; i <= 5; ++i) SaveManager::Save("A", "k", "write " + std::to_string(i));
    SaveManager::Init(std::make_unique<MemorySave>(store));
    for (const std::string& f : files) EXPECT_TRUE(SaveManager::HasFile(f)) << f;
    EXPECT_EQ(Marker("A"), "write 5");
}

TEST_F(SaveManagerTest, IndexWritesGoToTheCopyAfterTheNewest) {
    const std::array<std::string, 4> names = {"AllFileName_First", "AllFileName_Second", "AllFileName_Third",
                                              "AllFileName_Forth"};
    // The round with -1 starts from an empty store. In the others, the copies up to newest exist,
    // the last stamped 50 and those before it 10.
    for (int newest = -1; newest < 4; ++newest) {
        store->copies.clear();
        for (int k = 0; k < 4; ++k)
            if (k <= std::max(newest, 0) && newest >= 0) store->copies[names[k]] = IndexCopy(k == newest ? 50 : 10, {});
        Start();
        // Unlike a data file, the index moves past the copy it loaded: newest 1 gives 2, and
        // newest 3 wraps to 0.
        const int expected = newest < 0 ? 0 : (newest + 1) % 4;
        EXPECT_EQ(SaveManager::NextSuffix("AllFileName"), static_cast<SaveFileNumSuffix>(expected)) << newest;
        SaveManager::Save("X", "k", 1);
        EXPECT_EQ(store->calls.front(), "save " + names[expected]) << newest;
    }
}

TEST_F(SaveManagerTest, FirstSaveOfANewFileWritesTheIndexFirst) {
    Start();
    SaveManager::SaveObject("X", "data", LevelResult{1, true, 1});
    // The order matters if the run stops between the two writes: a listed file without copies is
    // accepted by Init, while a copy missing from the index would not be known at the next start.
    ASSERT_EQ(store->calls, (std::vector<std::string>{"save AllFileName_First", "save X_First"}));
    const Json index = Json::parse(store->copies["AllFileName_First"]);
    EXPECT_TRUE(index.contains("X"));
    EXPECT_TRUE(index["X"].is_null());
    // The clock rises with each reading, so the smaller index stamp shows that it was also taken
    // first.
    EXPECT_LT(index[kStamp].get<double>(), Json::parse(store->copies["X_First"])[kStamp].get<double>());

    SaveManager::SaveObject("X", "data", LevelResult{2, true, 2});
    EXPECT_EQ(store->calls.back(), "save X_Second");
    EXPECT_EQ(store->calls.size(), 3u);  // the index is written only for a new file
}

TEST_F(SaveManagerTest, SavedCopyHasTheExactFileForm) {
    SaveManager::SetClock([] { return 1734567890123.4567; });
    Start();
    SaveManager::SaveObject("Level", "语文", LevelResult{4, true, 2});
    // Near this size doubles lie about 0.00024 apart, and the closest one to the given value is
    // about 1734567890123.45679. Seventeen significant digits therefore end in .4568.
    EXPECT_EQ(store->copies["AllFileName_First"], R"({"Level":null,"TimeStamp_Irreplaceable":1734567890123.4568})");
    EXPECT_EQ(store->copies["Level_First"],
              R"({"\u8BED\u6587":"{\"score\":4,\"isPass\":true,\"playCount\":2}",)"
              R"("TimeStamp_Irreplaceable":1734567890123.4568})");

    SaveManager::SetClock([] { return 1000.0; });
    SettingData setting;
    setting.music = 0.5;
    setting.Save();
    // The clock is now far behind Level's stamp, yet this one is exactly 1000.0: stamps are pushed
    // forward per file, not across files.
    EXPECT_EQ(store->copies["setting_First"],
              R"({"data":"{\"sound\":1.0,\"music\":0.5,\"inputType\":0,\"language\":\"cn\"}",)"
              R"("TimeStamp_Irreplaceable":1000.0})");

    Profile p;
    p.name = "张三";
    p.selectedLevelName = {"化学"};
    SaveManager::SaveObject("actorMessage", "data", p);
    EXPECT_EQ(store->copies["actorMessage_First"],
              R"({"data":"{\"wenliType\":0,\"name\":\"\\u5F20\\u4E09\",\"wenli\":0,)"
              R"(\"selectedLevelName\":[\"\\u5316\\u5B66\"],\"isChildMode\":false,\"useCheatCount\":0,)"
              R"(\"useType\":0,\"luck\":0.5,\"height\":1.7,\"createdAt\":0,\"cheatCount\":[3,3,3]}",)"
              R"("TimeStamp_Irreplaceable":1000.0})");
}

TEST_F(SaveManagerTest, RecordsRoundTripThroughARestart) {
    Start();
    const Profile saved = testing::SampleProfile();
    SaveManager::SaveObject("actorMessage", "data", saved);
    SaveManager::Init(std::make_unique<MemorySave>(store));
    EXPECT_EQ(SaveManager::LoadObject<Profile>("actorMessage", "data"), saved);
    // An unknown key in a known file and an unknown file both give an empty result.
    EXPECT_EQ(SaveManager::LoadObject<Profile>("actorMessage", "other"), std::nullopt);
    EXPECT_EQ(SaveManager::LoadObject<Profile>("missing", "data"), std::nullopt);
}

TEST_F(SaveManagerTest, RestartKeepsTheIndexStampNameInTheList) {
    Start();
    SaveManager::Save("Level", "k", 1);
    SaveManager::Init(std::make_unique<MemorySave>(store));
    // Init takes the names from the index's keys, so the stamp's key joins the list after a
    // restart. HasFile leaves it out.
    EXPECT_EQ(SaveManager::AllFileName(), (std::vector<std::string>{"Level", kStamp}));
    EXPECT_FALSE(SaveManager::HasFile(kStamp));
    store->calls.clear();
    SaveManager::SetClock([] { return 2000.5; });
    SaveManager::Save("X", "k", 2);
    EXPECT_EQ(store->calls.front(), "save AllFileName_Second");
    // The stamp keeps its place between the old and the new name, and still gets a number where
    // the file names get null.
    EXPECT_EQ(store->copies["AllFileName_Second"], R"({"Level":null,"TimeStamp_Irreplaceable":2000.5,"X":null})");
}

TEST_F(SaveManagerTest, ClearedKeyLoadsAsNothingAndIsWrittenAsNull) {
    Start();
    SaveManager::SaveObject("actorMessage", "data", testing::SampleProfile());
    SaveManager::ClearObject("actorMessage", "data");
    EXPECT_EQ(SaveManager::LoadObject<Profile>("actorMessage", "data"), std::nullopt);
    // Clearing is a save like any other, so it goes to the second copy. The key stays with a null
    // value instead of being removed.
    const Json copy = Json::parse(store->copies["actorMessage_Second"]);
    ASSERT_TRUE(copy.contains("data"));
    EXPECT_TRUE(copy["data"].is_null());
}

TEST_F(SaveManagerTest, DeleteFileTwice) {
    Start();
    SaveManager::Save("Level", "k", 1);
    SaveManager::Save("actorMessage", "k", 1);
    store->calls.clear();

    SaveManager::DeleteFile("Level");
    // Two new files used the first two index copies, so this write takes the third. The index goes
    // first, so a stop midway leaves unlisted copies and not a listed file whose data is gone. All
    // four names are deleted, although Level had written just one.
    EXPECT_EQ(store->calls, (std::vector<std::string>{"save AllFileName_Third", "delete Level_First", "delete Level_Second",
                                                      "delete Level_Third", "delete Level_Forth"}));
    const Json index = Json::parse(store->copies["AllFileName_Third"]);
    EXPECT_FALSE(index.contains("Level"));
    EXPECT_TRUE(index.contains("actorMessage"));
    EXPECT_FALSE(SaveManager::HasFile("Level"));
    EXPECT_FALSE(SaveManager::NextSuffix("Level").has_value());

    store->calls.clear();
    SaveManager::DeleteFile("Level");
    // An unlisted name causes no index write and no deletes, just the log line.
    EXPECT_TRUE(store->calls.empty());
    EXPECT_TRUE(log.Has(LogKind::Log, "存档中没有Level文件"));

    // A new game saves the file again from its first copy, listed anew.
    SaveManager::Save("Level", "k", 2);
    EXPECT_EQ(store->calls, (std::vector<std::string>{"save AllFileName_Forth", "save Level_First"}));
}

TEST_F(SaveManagerTest, ListedFileWithoutReadableCopyStaysPresentAndSavable) {
    store->copies = {{"AllFileName_First", IndexCopy(1, {"actorMessage"})},
                     {"actorMessage_First", "garbage"},
                     {"actorMessage_Second", "{"}};
    Start();
    EXPECT_EQ(crashes, 1);
    EXPECT_TRUE(SaveManager::HasFile("actorMessage"));
    EXPECT_EQ(SaveManager::LoadObject<Profile>("actorMessage", "data"), std::nullopt);
    SaveManager::SaveObject("actorMessage", "data", testing::SampleProfile());
    // The name is already in the index, so no index write comes first. With nothing loaded, the
    // rotation starts at the first copy.
    EXPECT_EQ(store->calls, (std::vector<std::string>{"save actorMessage_First"}));
    SaveManager::Init(std::make_unique<MemorySave>(store));
    EXPECT_EQ(SaveManager::LoadObject<Profile>("actorMessage", "data"), testing::SampleProfile());
    EXPECT_EQ(oldFiles, 1);  // the damaged second copy is still there
}

TEST_F(SaveManagerTest, ImportWritesTheMergedExportTwice) {
    Start();
    SaveManager::SetClock([] { return 5.0; });
    SaveManager::Save("Level", "语文", "a");
    SaveManager::Save("actorMessage", "data", "b");
    SaveManager::Save("actorMessage", "语文", "c");
    store->calls.clear();
    SaveManager::Import("ignored");
    // The argument has no effect here. The files are merged into one flat object, written to a
    // rotating GameData copy and then to a fixed name that is overwritten each time.
    EXPECT_EQ(store->calls, (std::vector<std::string>{"save GameData_First", "save 游戏数据"}));
    // The stamp is actorMessage's: its second save on the same clock reading went one step past the first.
    EXPECT_EQ(store->copies["GameData_First"],
              R"({"\u8BED\u6587":"c","TimeStamp_Irreplaceable":6.0,"data":"b"})");
    EXPECT_EQ(store->copies["游戏数据"], store->copies["GameData_First"]);
    SaveManager::Import("ignored");
    EXPECT_EQ(store->calls.back(), "save 游戏数据");
    EXPECT_EQ(store->calls[2], "save GameData_Second");
    // The export is written past the index, so it does not count as a save file.
    EXPECT_FALSE(SaveManager::HasFile("GameData"));
}

TEST_F(SaveManagerTest, SaveStoresValuesUnchangedAndLoadObjectReadsThem) {
    Start();
    SaveManager::Save("Level", "数学", Json::parse(R"({"score":3,"isPass":true})"));
    EXPECT_EQ(SaveManager::Load("Level", "数学"), Json::parse(R"({"score":3,"isPass":true})"));
    // LoadObject accepts a plain JSON object as well as the text SaveObject writes. The absent
    // playCount keeps its default of 0.
    EXPECT_EQ(SaveManager::LoadObject<LevelResult>("Level", "数学"), (LevelResult{3, true, 0}));
    EXPECT_TRUE(SaveManager::Load("Level", "none").is_null());
    EXPECT_TRUE(SaveManager::Load("none", "none").is_null());

    SaveManager::Save("Level", "bad", "not json");
    log.Clear();
    // A string is taken as JSON text and parsed. Failure gives an empty result and a log line
    // naming key and file, not an exception.
    EXPECT_EQ(SaveManager::LoadObject<LevelResult>("Level", "bad"), std::nullopt);
    EXPECT_TRUE(log.HasContaining(LogKind::Error, "\"bad\" of Level"));
}

TEST_F(SaveManagerTest, SerialisationFailureIsLoggedPassedOnAndUndone) {
    Start();
    SaveManager::Save("Level", "k", 1);
    store->calls.clear();

    // JSON has no form for NaN or infinity, so writing the copy's text throws after the value was
    // set in memory; the old value 1 must then come back.
    EXPECT_THROW(SaveManager::Save("Level", "k", std::numeric_limits<double>::quiet_NaN()), JsonWriteError);
    EXPECT_TRUE(log.HasContaining(LogKind::Error, "Level文件保存数据出错"));
    EXPECT_EQ(SaveManager::Load("Level", "k"), Json(1));
    EXPECT_THROW(SaveManager::Save("Level", "new", std::numeric_limits<double>::infinity()), JsonWriteError);
    // A key that did not exist before is removed again, not left behind as null.
    EXPECT_FALSE(SaveManager::AllFileMessage().at("Level").contains("new"));
    EXPECT_TRUE(store->calls.empty());

    struct Bad {
        double v = std::nan("");
        static constexpr auto Members() { return std::tuple{JsonMember{"v", &Bad::v}}; }
    };
    log.Clear();
    EXPECT_THROW(SaveManager::SaveObject("Level", "b", Bad{}), JsonWriteError);
    EXPECT_TRUE(log.HasContaining(LogKind::Error, "Level文件保存数据出错"));

    log.Clear();
    // The byte FF is not valid UTF-8. The file is new, so the index is written first and fails
    // there, which is why the message names AllFileName; the name is then taken off the list.
    EXPECT_THROW(SaveManager::Save(std::string("bad\xFF"), "k", 1), JsonWriteError);
    EXPECT_TRUE(log.Has(LogKind::Error, "AllFileName文件保存数据错误"));
    EXPECT_FALSE(SaveManager::HasFile(std::string("bad\xFF")));
    EXPECT_EQ(SaveManager::AllFileName(), (std::vector<std::string>{"Level"}));

    // Everything still saves afterwards.
    SaveManager::Save("Level", "k", 2);
    SaveManager::Save("Other", "k", 3);
    // The failed saves used up no copy: Level and the index both continue with "_Second".
    EXPECT_EQ(store->calls, (std::vector<std::string>{"save Level_Second", "save AllFileName_Second", "save Other_First"}));
}

}  // namespace
}  // namespace varunel
