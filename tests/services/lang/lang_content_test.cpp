// The game's own language table, assets/data/lang.json: it loads cleanly in every language it carries,
// has every text the game and its screens ask for, and its texts fit the font and the dialogue box.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LangTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/json/Json.h"
#include "engine/text/FontFinder.h"
#include "engine/text/FontSet.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/text/Utf8.h"
#include "services/lang/LangTable.h"

namespace varunel {
namespace {

// Most tests here loop over this list, so a language added to it must at once have a text in each
// row.
const std::vector<std::string> kLanguages = {"cn", "en"};
// The order matters: the English names in the key test are matched to these by index.
const std::vector<std::string> kSubjects = {"语文", "数学", "外语", "物理", "化学", "生物", "政治", "历史", "地理"};

// Returns the raw bytes. A file that cannot be opened gives an empty string, which the fixture's
// SetUp reports.
std::string ReadTableText() {
    std::ifstream in(std::string(VARUNEL_ASSETS_DIR) + "/data/lang.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The opening story keys, block by block, in the order a choice queues them.
std::vector<std::string> StoryKeys() {
    // Builds A1 to A6, B1 to B4, C1 to C7 and D1 to D5, 22 keys in all. A story line added to the
    // table is checked only once the count of its block is raised here.
    std::vector<std::string> keys;
    for (const auto& [letter, count] : std::vector<std::pair<char, int>>{{'A', 6}, {'B', 4}, {'C', 7}, {'D', 5}})
        for (int i = 1; i <= count; ++i) keys.push_back(letter + std::to_string(i));
    return keys;
}

// Keys looked up with arguments, and how many each is given.
const std::map<std::string, int> kArgumentCounts = {
    {"未达到要求分数", 1}, {"通过前置关卡解锁", 1}, {"progressText", 2}, {"分数:x", 1}, {"超越x%人类", 1},
    {"results_total", 1}, {"results_envelope", 1}, {"results_letterNamed", 1}, {"results_letterMajor", 1},
    {"results_screenshotSaved", 1}, {"results_cardTotal", 1}, {"review_summary", 3}, {"review_right", 1},
    {"review_wrong", 2}, {"review_unanswered", 1}, {"review_explanation", 1}};

// Chinese texts the screens and the level system were designed with.
const std::map<std::string, std::string> kFixedChinese = {
    {"未达到要求分数", "总分达到{0}分后解锁"},
    {"通过前置关卡解锁", "通过{0}后解锁"},
    {"progressText", "已完成{0}科，还剩{1}科"},
    {"分数:x", "分数:{0}"},
    {"超越x%人类", "超越了{0}%的人类"},
    {"ui_gameTitle", "高考，开考！"},
    {"ui_gameSubtitle", "六科一张卷，满分七百五"},
    {"ui_logoLine", "Varunel 出品"},
    {"ui_newGame", "新的开始"},
    {"ui_continue", "继续考试"},
    {"ui_qifu", "祈福"},
    {"ui_qifuHint", "轻点夫子，接受祝福"},
    {"ui_confirmText", "重新开始会清空现在的考生和全部成绩，确定吗？"},
    {"ui_confirmYes", "确定"},
    {"ui_confirmNo", "再想想"},
    {"ui_selectQuestion", "先说说，你现在是？"},
    {"ui_choice1", "我是高中生"},
    {"ui_choice2", "我是大学生"},
    {"ui_choice3", "我已经工作了"},
    {"ui_choice4", "我是家长"},
    {"ui_dialogueSkip", "跳过"},
    {"ui_dialogueHint", "轻点继续"},
    {"ui_nameTitle", "给考生起个名字"},
    {"ui_namePlaceholder", "在这里输入名字"},
    {"ui_randomName", "随机"},
    {"ui_confirm", "确定"},
    {"ui_electiveTitle", "选三门选考科目"},
    {"ui_electiveHint", "物理、化学、生物、政治、历史、地理，六选三"},
    {"ui_childMode", "简单模式"},
    {"ui_idCardTitle", "准考证"},
    {"ui_idCardName", "姓名"},
    {"ui_idCardElectives", "选考"},
    {"ui_childModeMark", "简单"},
    {"results_total", "总分{0}/750"},
    {"results_envelope", "{0}收"},
    {"results_letterAnonymous", "不愿透漏姓名的同学\n恭喜你被我校录取"},
    {"results_letterNamed", "{0}同学\n恭喜你被我校录取"},
    {"results_letterMajor", "{0}系"},
    {"results_copied", "分享内容已复制到剪切板,粘贴到你要分享的平台吧!"},
    {"ui_verdictLow", "好像发挥不太好"},
    {"ui_verdictMid", "感觉普普通通"},
    {"ui_verdictHigh", "发挥的不错"},
    {"ui_announcement", "请将与考试无关物品带出考场\n\n考试马上开始\n\n祝各位金榜题名"},
};

// Joins the story keys, two keys per subject and the keys of kFixedChinese. A key that stands only
// in kArgumentCounts is not demanded by this list.
std::vector<std::string> RequiredKeys() {
    std::vector<std::string> keys = StoryKeys();
    for (const std::string& s : kSubjects) {
        keys.push_back("LevelName_" + s);
        keys.push_back("levelMessageSort_" + s);
    }
    for (const auto& [key, text] : kFixedChinese) keys.push_back(key);
    return keys;
}

class LangContent : public lang_testing::LangTest {
protected:
    void SetUp() override {
        // The base class clears the manager and installs the host, so it has to run first.
        LangTest::SetUp();
        text = ReadTableText();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty text.
        ASSERT_FALSE(text.empty()) << "assets/data/lang.json is missing or empty";
    }
    // The table as one language sees it; the test fails on any load error.
    LangDictionary Load(const std::string& language) {
        // A capture of its own, so the count covers this one load and nothing logged earlier in
        // the test.
        varunel::testing::LogCapture errors;
        LangDictionary table = ReadLangTable(text, language);
        EXPECT_EQ(errors.Count(LogKind::Error), 0)
            << language << ": " << (errors.lines.empty() ? "" : errors.lines.front().message);
        // Returned even after errors, so the caller can still report what else is wrong with the
        // table.
        return table;
    }

    std::string text;
};

TEST_F(LangContent, EveryRowLoadsInEveryLanguage) {
    // The rows are parsed directly and not through the loader, so a row the loader would leave out
    // is still seen.
    const std::optional<Json> rows = ParseJson(text);
    ASSERT_TRUE(rows && rows->is_array());
    for (const Json& row : *rows) {
        ASSERT_TRUE(row.is_object());
        for (const std::string& language : kLanguages) {
            EXPECT_TRUE(row.contains(language) && row[language].is_string()) << row.dump() << " lacks " << language;
            // The expectation above does not stop the test, so its condition is repeated before
            // the text is read.
            if (row.contains(language) && row[language].is_string()) {
                EXPECT_FALSE(row[language].get<std::string>().empty()) << row.dump();
            }
        }
    }
    // A row that the loader leaves out makes the dictionary smaller than the row count, even if it
    // logged nothing.
    for (const std::string& language : kLanguages) EXPECT_EQ(Load(language).size(), rows->size()) << language;
}

TEST_F(LangContent, HasEveryKeyTheGameAsksForInBothLanguages) {
    for (const std::string& language : kLanguages) {
        const LangDictionary table = Load(language);
        for (const std::string& key : RequiredKeys()) EXPECT_TRUE(table.Contains(key)) << language << " lacks " << key;
    }
    const LangDictionary cn = Load("cn");
    const LangDictionary en = Load("en");
    // Compared exactly, line breaks included. A key that is missing is skipped here because the
    // loop above has already reported it. A change of wording in the table therefore needs the
    // same change in kFixedChinese.
    for (const auto& [key, expected] : kFixedChinese)
        if (const std::string* found = cn.Find(key)) {
            EXPECT_EQ(*found, expected) << key;
        }
    const std::vector<std::string> englishNames = {"Chinese", "Mathematics", "English", "Physics", "Chemistry",
                                                   "Biology", "Politics", "History", "Geography"};
    // Pairs the two lists by index: subject 3 is 物理, so its English name must be "Physics". The
    // loop runs over kSubjects, so englishNames must not be shorter.
    for (std::size_t i = 0; i < kSubjects.size(); ++i) {
        const std::string key = "LevelName_" + kSubjects[i];
        if (const std::string* name = cn.Find(key)) {
            EXPECT_EQ(*name, kSubjects[i]);
        }
        if (const std::string* name = en.Find(key)) {
            EXPECT_EQ(*name, englishNames[i]);
        }
    }
}

TEST_F(LangContent, ChineseTextsDifferFromTheirKeysExceptLevelNames) {
    const LangDictionary cn = Load("cn");
    for (const auto& [key, value] : cn.entries()) {
        if (key.starts_with("LevelName_")) continue;
        // Catches a row whose text just copies its key, such as "A1" for A1.
        EXPECT_NE(value, key) << "the text of \"" << key << "\" repeats its key";
    }
}

TEST_F(LangContent, ChineseTextsUseFullWidthPunctuation) {
    // The score line keeps the colon it was designed with, the copy tip its comma and exclamation mark.
    const std::set<std::string> designedWithAsciiColon = {"分数:x"};
    // These keys skip the check entirely, while the score line above is only allowed its colon.
    const std::set<std::string> designedWithAsciiPunctuation = {"results_copied"};
    const LangDictionary cn = Load("cn");
    for (const auto& [key, value] : cn.entries()) {
        if (designedWithAsciiPunctuation.contains(key)) continue;
        // The search goes byte by byte, which works because the banned marks are ASCII and the
        // bytes of a multi-byte UTF-8 character are all 0x80 or above. A full-width comma can
        // therefore never match.
        const std::string banned = designedWithAsciiColon.contains(key) ? ",.!?;\"" : ",.!?;:\"";
        EXPECT_EQ(value.find_first_of(banned), std::string::npos) << key << ": " << value;
    }
}

TEST_F(LangContent, PlaceholdersMatchTheArgumentsTheGameGives) {
    for (const std::string& language : kLanguages) {
        host.settings.language = language;
        MutilangManager::ClearCache();
        // The cache was just cleared, so a lookup is needed to load a table before LangConfigDic
        // is dereferenced.
        MutilangManager::GetMuti("A1");
        const LangDictionary& table = *MutilangManager::LangConfigDic;
        for (const auto& [key, value] : table.entries()) {
            const auto counted = kArgumentCounts.find(key);
            if (counted == kArgumentCounts.end()) {
                // Looked up without arguments: a brace would show as typed.
                EXPECT_EQ(value.find_first_of("{}"), std::string::npos) << language << " " << key << ": " << value;
                continue;
            }
            std::vector<std::string> args;
            // Gives each argument its own marker, "<0>", "<1>" and so on, so the search below can
            // tell which one is absent from the filled text.
            for (int i = 0; i < counted->second; ++i) args.push_back("<" + std::to_string(i) + ">");
            // Drops earlier lines, so whatever is in the log afterwards comes from this one
            // lookup.
            log.lines.clear();
            const std::string filled = MutilangManager::GetMuti(key, args);
            EXPECT_TRUE(log.lines.empty()) << language << " " << key << ": " << value;
            for (const std::string& arg : args)
                EXPECT_NE(filled.find(arg), std::string::npos) << language << " " << key << " never shows " << arg;
        }
    }
}

TEST_F(LangContent, EveryCharacterIsInTheGameFonts) {
    const auto cjk = FindCjkFont();
    // Must be fatal, because the font path is dereferenced on the next line.
    ASSERT_TRUE(cjk.has_value()) << "no CJK font: run scripts/deps.sh";
    FontSet fonts(*cjk, FindFallbackFont());
    TTF_Font* primary = fonts.Get(FontSlot::Primary, 44);
    // The fallback may be null, so it is tested before use below; the primary font is required.
    TTF_Font* fallback = fonts.Get(FontSlot::Fallback, 44);
    ASSERT_NE(primary, nullptr);
    for (const std::string& language : kLanguages) {
        const LangDictionary table = Load(language);
        for (const auto& [key, value] : table.entries()) {
            for (const char32_t c : DecodeUtf8(value)) {
                if (c == U'\n') continue;  // a line break is layout, not a glyph
                // The call returns a glyph index, with 0 meaning that the font has none. One of
                // the two fonts is enough.
                const bool drawn = TTF_GlyphIsProvided32(primary, c) != 0 ||
                                   (fallback != nullptr && TTF_GlyphIsProvided32(fallback, c) != 0);
                // The cast lets the code point print as a hex number, since C++20 deletes the
                // output of char32_t to a narrow stream.
                EXPECT_TRUE(drawn) << language << " " << key << ": no glyph for U+" << std::hex
                                   << static_cast<unsigned>(c);
            }
        }
    }
}

TEST_F(LangContent, StoryLinesFitTheDialogueBox) {
    // The label needs the shared fonts to measure anything, so their absence ends the test with a
    // hint instead of a row of height failures.
    ASSERT_NE(Fonts::SharedCache(), nullptr) << "run scripts/deps.sh for the system fonts";
    Engine engine;
    GameObject& box = engine.world().CreateObject("DialogueText");
    // The width of 900 decides where lines wrap, and the height of 300 is the limit checked below.
    // Both, and the font size, have to follow the real dialogue box if that changes.
    box.rectTransform().sizeDelta = {900, 300};
    Text& label = box.AddComponent<Text>();
    label.fontSize = 44;
    for (const std::string& language : kLanguages) {
        const LangDictionary table = Load(language);
        for (const std::string& key : StoryKeys()) {
            const std::string* line = table.Find(key);
            if (line == nullptr) continue;  // reported by the key test
            if (language == "cn") {
                // Counts characters and not bytes: a common Chinese character takes three bytes in
                // UTF-8, so 60 of them make 180 bytes.
                EXPECT_LE(DecodeUtf8(*line).size(), 60u) << key;
            }
            // One label serves all lines, so its preferred height must follow the new text at
            // once, with no frame run in between.
            label.text = *line;
            // Without this check a text that was never laid out would have height 0 and pass the
            // limit below.
            EXPECT_GT(label.preferredHeight(), 0.0f) << "the text was not laid out";
            EXPECT_LE(label.preferredHeight(), 300.0f) << language << " " << key << ": " << *line;
        }
    }
}

}  // namespace
}  // namespace varunel
