/*
 * Exercises the preferences back-end on its own and under SaveManager, then the settings record
 * stored through the manager. Preferences::Open points the static store at a scratch file, so it
 * has to run before the back-end is used. Calling Init again stands for a restart, since it reads
 * the stored copies back into memory.
 */
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "save/PreferenceSaveMethod.h"
#include "save/SaveManager.h"
#include "save/SettingData.h"
#include "tests/save/SaveTestSupport.h"

namespace varunel {
namespace {

using testing::LogCapture;
using testing::MemorySave;
using testing::ScratchDir;

TEST(PreferenceSaveMethod, StoresTextsUnderTheirNames) {
    ScratchDir scratch;
    LogCapture log;
    Preferences::Open(scratch.Path() / "prefs.json");
    PreferenceSaveMethod prefs;
    EXPECT_EQ(prefs.Load("Level_First"), "");
    prefs.Save("Level_First", "{\"a\":1}");
    EXPECT_EQ(prefs.Load("Level_First"), "{\"a\":1}");
    EXPECT_EQ(Preferences::GetString("Level_First"), "{\"a\":1}");
    prefs.Delete("Level_First");
    EXPECT_FALSE(Preferences::HasKey("Level_First"));
    // A second delete of the same key is harmless: it leaves a log line and does not throw.
    prefs.Delete("Level_First");
    EXPECT_TRUE(log.Has(LogKind::Log, "Level_First文件不存在"));
}

TEST(PreferenceSaveMethod, CarriesTheSaveManagerAcrossAStoreReopen) {
    ScratchDir scratch;
    Preferences::Open(scratch.Path() / "prefs.json");
    SaveManager::savingMethod = SavingMethod::Preferences;
    SaveManager::Init();
    SaveManager::Save("Level", "k", 5);
    Preferences::Open(scratch.Path() / "prefs.json");  // read back from its file
    SaveManager::Init();
    // The choice of back-end is static and would leak into later tests, so it is put back before
    // the check, which needs just the data Init has loaded.
    SaveManager::savingMethod = SavingMethod::FileSaving;
    EXPECT_EQ(SaveManager::Load("Level", "k"), Json(5));
}

TEST(SettingData, FreshRecordSerialisesWithItsDefaults) {
    EXPECT_EQ(JsonMapper::ToText(SettingData{}), R"({"sound":1.0,"music":1.0,"inputType":0,"language":"cn"})");
}

TEST(SettingData, SaveStoresUnderTheNameStartUpReads) {
    auto store = std::make_shared<MemorySave::Store>();
    SaveManager::Init(std::make_unique<MemorySave>(store));
    SettingData setting;
    setting.sound = 0.25;
    setting.language = "en";
    setting.Save();
    SaveManager::Init(std::make_unique<MemorySave>(store));
    EXPECT_EQ(SaveManager::LoadObject<SettingData>("setting", "data"), setting);
    // Names are case-sensitive: the record lives under "setting", and "Setting" stays unknown.
    EXPECT_FALSE(SaveManager::HasFile("Setting"));
}

}  // namespace
}  // namespace varunel
