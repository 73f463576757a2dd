#include "services/lang/MutilangManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LangTestSupport.h"

namespace varunel {
namespace {

using lang_testing::LangTest;

const char* kTable = R"([
    {"key": "A1", "cn": "第一行", "en": "First line"},
    {"key": "分数:x", "cn": "分数:{0}", "en": "Score: {0}"},
    {"key": "progressText", "cn": "已完成{0}科，还剩{1}科", "en": "{0} done, {1} to go"},
    {"key": "onlyEnglish", "en": "English only"},
    {"key": "LevelName_语文", "cn": "语文", "en": "Chinese"},
    {"key": "", "cn": "空键", "en": "empty key"}
])";

class MutilangManagerTest : public LangTest {};

TEST_F(MutilangManagerTest, LooksUpTextsOfTheCurrentLanguage) {
    struct Case {
        std::string language, key;
        std::vector<std::string> args;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"cn", "A1", {}, "第一行"},
        {"en", "A1", {}, "First line"},
        // No arguments: the stored text, placeholders and all.
        {"cn", "分数:x", {}, "分数:{0}"},
        {"cn", "分数:x", {"98"}, "分数:98"},
        {"en", "分数:x", {"98"}, "Score: 98"},
        {"cn", "progressText", {"2", "4"}, "已完成2科，还剩4科"},
        {"cn", "LevelName_语文", {}, "语文"},
        {"cn", "", {}, "空键"},
        // Absent keys come back as themselves.
        {"cn", "LevelName_体育", {}, "LevelName_体育"},
        {"cn", "missing", {"1"}, "missing"},
        {"cn", "a1", {}, "a1"},
        // A row without the current language does not make its key known.
        {"cn", "onlyEnglish", {}, "onlyEnglish"},
        {"en", "onlyEnglish", {}, "English only"},
        // A language no row has: every key is missing.
        {"fr", "A1", {}, "A1"},
    };
    for (const Case& c : cases) {
        UseTable(kTable, c.language);
        EXPECT_EQ(MutilangManager::GetMuti(c.key, c.args), c.expected) << c.language << " / " << c.key;
    }
    EXPECT_EQ(log.Count(LogKind::Error), 0);
}

TEST_F(MutilangManagerTest, OnlyTheCurrentLanguagesTextsAreLoadedInTableOrder) {
    UseTable(kTable, "cn");
    MutilangManager::GetMuti("A1");
    ASSERT_TRUE(MutilangManager::LangConfigDic.has_value());
    std::vector<std::string> keys, texts;
    for (const auto& [key, text] : MutilangManager::LangConfigDic->entries()) {
        keys.push_back(key);
        texts.push_back(text);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"A1", "分数:x", "progressText", "LevelName_语文", ""}));
    EXPECT_EQ(texts, (std::vector<std::string>{"第一行", "分数:{0}", "已完成{0}科，还剩{1}科", "语文", "空键"}));
}

TEST_F(MutilangManagerTest, MissingKeyLogsExactlyOneInfoLinePerLookup) {
    UseTable(kTable);
    EXPECT_EQ(MutilangManager::GetMuti("LevelName_美术"), "LevelName_美术");
    EXPECT_EQ(MutilangManager::GetMuti("LevelName_美术", {"x"}), "LevelName_美术");
    ASSERT_EQ(log.lines.size(), 2u);
    for (const LogMessage& line : log.lines) {
        EXPECT_EQ(line.kind, LogKind::Log);
        EXPECT_EQ(line.message, "<color=#8A2BE2>不存在的keyLevelName_美术</color>");
    }
    log.lines.clear();
    MutilangManager::GetMuti("A1");
    EXPECT_TRUE(log.lines.empty()) << "a found key logs nothing";
}

TEST_F(MutilangManagerTest, TableLoadsOnFirstLookupAndAgainOnlyAfterClearCache) {
    UseTable(kTable, "cn");
    EXPECT_FALSE(MutilangManager::LangConfigDic.has_value());
    EXPECT_EQ(host.tableReads, 0);

    EXPECT_EQ(MutilangManager::GetMuti("A1"), "第一行");
    EXPECT_TRUE(MutilangManager::LangConfigDic.has_value());
    MutilangManager::GetMuti("A1");
    MutilangManager::GetMuti("nothing");
    EXPECT_EQ(host.tableReads, 1);

    // A language change waits for ClearCache.
    host.settings.language = "en";
    EXPECT_EQ(MutilangManager::GetMuti("A1"), "第一行");
    MutilangManager::ClearCache();
    EXPECT_FALSE(MutilangManager::LangConfigDic.has_value());
    EXPECT_EQ(MutilangManager::GetMuti("A1"), "First line");
    EXPECT_EQ(host.tableReads, 2);

    // Init builds a fresh table, dropping what the old one had.
    host.table = R"([{"key": "B1", "en": "Second story"}])";
    MutilangManager::Init();
    EXPECT_EQ(MutilangManager::GetMuti("B1"), "Second story");
    EXPECT_EQ(MutilangManager::GetMuti("A1"), "A1");
}

TEST_F(MutilangManagerTest, LookupsBeforeTheGameHasReadItsSettingsKeepNoTable) {
    // No game yet: keys come back, each lookup says why, and no empty table stays behind.
    GameHost::SetCurrent(nullptr);
    EXPECT_EQ(MutilangManager::GetMuti("A1"), "A1");
    EXPECT_EQ(MutilangManager::GetMuti("分数:x", {"3"}), "分数:x");
    EXPECT_EQ(log.Count(LogKind::Error, "language table"), 2);
    EXPECT_FALSE(MutilangManager::LangConfigDic.has_value());

    // A game whose settings are not read yet: the default language answers this lookup only.
    GameHost::SetCurrent(&host);
    UseTable(kTable, "cn");
    host.settingsRead = false;
    EXPECT_EQ(MutilangManager::GetMuti("A1"), "第一行");
    EXPECT_FALSE(MutilangManager::LangConfigDic.has_value());

    // Once the settings are read, the next lookup loads the run's table in their language and keeps it.
    host.settings.language = "en";
    host.settingsRead = true;
    EXPECT_EQ(MutilangManager::GetMuti("A1"), "First line");
    EXPECT_TRUE(MutilangManager::LangConfigDic.has_value());
    const int reads = host.tableReads;
    EXPECT_EQ(MutilangManager::GetMuti("分数:x", {"3"}), "Score: 3");
    EXPECT_EQ(host.tableReads, reads);
}

TEST_F(MutilangManagerTest, DataErrorsStopLoadingAtTheBadRowAndKeepTheRowsBefore) {
    struct Case {
        const char* what;
        std::string table;
        std::vector<std::string> kept;        // keys resolvable afterwards
        std::vector<std::string> notLoaded;   // keys at or after the bad row
        std::vector<std::string> logParts;    // one error line holds all of them (empty: no error)
    };
    const std::vector<Case> cases = {
        {"repeated key",
         R"([{"key": "A1", "cn": "一"}, {"key": "A2", "cn": "二"}, {"key": "A1", "cn": "又一"}, {"key": "A3", "cn": "三"}])",
         {"A1", "A2"}, {"A3"}, {"row index 2", "repeats the key \"A1\""}},
        {"missing key member",
         R"([{"key": "A1", "cn": "一"}, {"cn": "无名"}, {"key": "A3", "cn": "三"}])",
         {"A1"}, {"A3"}, {"row index 1", "no \"key\""}},
        {"key not a string",
         R"([{"key": "A1", "cn": "一"}, {"key": 7, "cn": "七"}, {"key": "A3", "cn": "三"}])",
         {"A1"}, {"A3", "7"}, {"row index 1", "\"key\" is a number"}},
        {"text not a string",
         R"([{"key": "A1", "cn": "一"}, {"key": "A2", "cn": 2}, {"key": "A3", "cn": "三"}])",
         {"A1"}, {"A2", "A3"}, {"row index 1", "key \"A2\"", "\"cn\" is a number"}},
        {"null text",
         R"([{"key": "A1", "cn": null}, {"key": "A3", "cn": "三"}])",
         {}, {"A1", "A3"}, {"row index 0", "\"cn\" is null"}},
        {"row not an object",
         R"([{"key": "A1", "cn": "一"}, {"key": "A2", "cn": "二"}, ["A3", "三"]])",
         {"A1", "A2"}, {"A3"}, {"row index 2", "an array"}},
        {"invalid JSON", R"([{"key": "A1", "cn": "一"},)", {}, {"A1"}, {"not valid JSON"}},
        {"not an array", R"({"key": "A1", "cn": "一"})", {}, {"A1"}, {"an object", "not an array"}},
        // Only the current language's values are used, so other columns may hold anything, and a key
        // repeated on a row without the current language is skipped with the row.
        {"other language not a string",
         R"([{"key": "A1", "cn": "一", "en": 1}, {"key": "A1", "en": "again"}, {"key": "A2", "cn": "二"}])",
         {"A1", "A2"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        UseTable(c.table);
        MutilangManager::Init();
        if (c.logParts.empty()) {
            EXPECT_EQ(log.Count(LogKind::Error), 0);
        } else {
            EXPECT_EQ(log.Count(LogKind::Error), 1);
            EXPECT_TRUE(log.Has(LogKind::Error, c.logParts)) << (log.lines.empty() ? "" : log.lines[0].message);
        }
        EXPECT_EQ(MutilangManager::LangConfigDic->size(), c.kept.size());
        for (const std::string& key : c.kept) EXPECT_NE(MutilangManager::GetMuti(key), key) << key;
        for (const std::string& key : c.notLoaded) EXPECT_EQ(MutilangManager::GetMuti(key), key) << key;
    }
}

}  // namespace
}  // namespace varunel
