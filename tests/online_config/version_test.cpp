/*
 * Checks how version texts become comparable numbers, how image bytes become sprites, and how a
 * version document leads to an update prompt or to none. The prompt tests share a fixture that
 * starts the library without apps; they set the local version first, then hand document text to
 * checkVer and look for the panel in the UI manager's dictionary. Parsed results stay in checkVer
 * between calls, so the tests can also see what a broken document left behind.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "online_config/CheckVersionUpdate.h"
#include "online_config/CheckVersionUpdatePanel.h"
#include "online_config/OnlineConfigExpand.h"
#include "online_config/OnlineConfigUIManager.h"
#include "tests/online_config/OnlineConfigTestSupport.h"

namespace varunel::onlineconfig::testing {
namespace {

TEST(OnlineConfigVersionText, ConvertsThreePartsAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<int> number;
    };
    // The number is first * 1000000 + second * 1000 + third, so 2.10.0 gives 2010000, and a fourth
    // part is ignored. 2147.483.647 is exactly the largest int, and 3000.0.0 would overflow it. A
    // part of 1000 is refused because 1.1000.0 would equal 2.0.0.
    const Case cases[] = {
        {"1.2.3", 1002003}, {"0.0.15", 15},   {"2.10.0", 2010000}, {"1.2.3.4", 1002003}, {"2147.483.647", 2147483647},
        {"1.2", {}},        {"3000.0.0", {}}, {"1.1000.0", {}},   {"a.b.c", {}},        {"1..3", {}},
        {"", {}},           {"-1.0.0", {}},   {"1.2.3x", {}},
    };
    varunel::testing::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(Expand::StringToNumberVersion(c.text), c.number) << c.text;
        if (c.number) {
            EXPECT_EQ(Expand::StringToNumberVersion(Expand::NumberToStringVersion(*c.number)), c.number);
        }
    }
    EXPECT_EQ(Expand::NumberToStringVersion(1002003), "1.2.3");
    EXPECT_EQ(Expand::NumberToStringVersion(15), "0.0.15");
    EXPECT_EQ(log.Count(LogKind::Error), 8);  // one line for each refused text
}

TEST(OnlineConfigSprite, DecodesWholeImagesAndRefusesOtherBytes) {
    varunel::testing::LogCapture log;
    const std::string svg = IconSvg(3);
    const auto sprite = Expand::GetSpriteFromBytes({reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()});
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->valid());
    EXPECT_EQ(sprite->nativeSize(), (Vector2{64, 64}));
    // The text starts with a real image signature, so recognising the first bytes is not enough to
    // pass.
    const std::string junk = "GIF89a but not really an image";
    EXPECT_EQ(Expand::GetSpriteFromBytes({reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size()}), nullptr);
    EXPECT_EQ(Expand::GetSpriteFromBytes({}), nullptr);
    // One error for the junk and one for the empty input; the good image adds none.
    EXPECT_EQ(log.Count(LogKind::Error), 2);
}

class VersionCheckTest : public OnlineConfigTest {
protected:
    void SetUp() override {
        OnlineConfigTest::SetUp();
        entry = &StartWithRecommendations({});
        // A borrowed pointer: the entry keeps ownership, so manager is valid only as long as the
        // entry holds it.
        manager = entry->onlineConfigManager.get();
    }
    // latest and minimum are put in as texts, while updates must itself be a JSON object. The
    // "IOS" entry of 9.9.9 is there to be ignored: if it were used, even the same-version case
    // would prompt.
    static std::string Document(const std::string& latest, const std::string& minimum, const std::string& updates) {
        return R"({"最新版本": {"test": ")" + latest + R"(", "IOS": "9.9.9"}, "最小版本": {"test": ")" + minimum +
               R"("}, "更新内容": {"cn": )" + updates + R"(}, "更新路径": {"test": "https://store.example/update"},
                   "自定义参数": {"公告": "", "开关": 1}})";
    }
    // Looked up afresh on each call, because tests clear the dictionary and destroy panels. Null
    // means that no panel is registered or that it has another type.
    CheckVersionUpdatePanel* Panel() {
        auto found = manager->uiManager->panelDict.find("CheckVersionUpdatePanel");
        return found == manager->uiManager->panelDict.end() ? nullptr
                                                             : dynamic_cast<CheckVersionUpdatePanel*>(found->second.Get());
    }
    bool PanelShown() { return Panel() != nullptr && Panel()->gameObject().activeInHierarchy(); }
    const std::vector<std::string>& Opened() { return engine->headless()->openedUrls(); }

    InterfaceToOnlineConfigMng* entry = nullptr;
    OnlineConfigManager* manager = nullptr;
};

// Running 1.2.0 against the document: the panel or not, the not-now button or not, and what each tap does.
TEST_F(VersionCheckTest, ThePromptFollowsTheLatestAndMinimumVersions) {
    struct Case {
        const char* name;
        std::string latest, minimum;
        bool prompt, dontUpdateShown;
    };
    // As numbers, the local version is 1002000. 1.3.0 is 1003000, so it prompts; a minimum of
    // 1.2.1 is 1002001, above the local version, so the not-now button is hidden.
    const std::vector<Case> cases = {
        {"same version", "1.2.0", "1.0.0", false, false},
        {"newer, minimum below", "1.3.0", "1.0.0", true, true},
        {"newer, minimum above", "1.3.0", "1.2.1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the previous round's panel, so that PanelShown speaks only for this round.
        manager->uiManager->panelDict.clear();
        CheckVersionUpdate& check = *manager->checkVer;
        check.localVersionText = "1.2.0";
        check.Init(Document(c.latest, c.minimum, R"({"1.3.0": "新题库"})"));
        Frames(1);
        ASSERT_EQ(PanelShown(), c.prompt);
        if (!c.prompt) continue;
        CheckVersionUpdatePanel& panel = *Panel();
        EXPECT_EQ(panel.btn_DontUpdate.Get()->gameObject().activeInHierarchy(), c.dontUpdateShown);
        EXPECT_EQ(panel.txt_UpdateText.Get()->text, "新题库");
        const std::size_t openedBefore = Opened().size();
        panel.btn_Update.Get()->Press();
        ASSERT_EQ(Opened().size(), openedBefore + 1);
        EXPECT_EQ(Opened().back(), "https://store.example/update");
        EXPECT_EQ(PanelShown(), !c.dontUpdateShown) << "a required update keeps the prompt";
        if (c.dontUpdateShown) {
            // The tap on update has closed the optional prompt, so it is shown again to try the
            // other button.
            panel.Show();
            panel.btn_DontUpdate.Get()->Press();
            EXPECT_FALSE(PanelShown());
        }
        Destroy(&panel.gameObject());
        Frames(1);
    }
}

TEST_F(VersionCheckTest, UpdateTextsListNewerVersionsInDocumentOrder) {
    CheckVersionUpdate& check = *manager->checkVer;
    check.OnlineVersionData = Document("1.3.0", "1.0.0", R"({"1.1.0": "旧的", "1.2.5": "修好了计时", "1.3.0": "新题库"})");
    // Parsing reads OnlineVersionData, so the text must be assigned before this call.
    ASSERT_TRUE(check.ParseOnlineData());
    // 1.1.0 is 1001000 and drops out; 1.2.5 (1002005) and 1.3.0 (1003000) remain, joined by a line
    // break with none at the end.
    EXPECT_EQ(check.GetUpdateTexts(1002000), "修好了计时\n新题库");
    // The comparison is strict: the text for 1.3.0 is not listed for someone already running
    // 1.3.0.
    EXPECT_EQ(check.GetUpdateTexts(1003000), "");
    // The free parameters are kept as text, numbers included, in document order.
    ASSERT_EQ(check.OnlineVersionInfos.customedParamDict.size(), 2u);
    EXPECT_EQ(*check.OnlineVersionInfos.customedParamDict.Find("开关"), "1");
    // The document has update texts only for "cn", and another language gets an empty text, not
    // the Chinese one.
    manager->LocalLanguageId = "en";
    EXPECT_EQ(check.GetUpdateTexts(1002000), "");
}

// A document that stops being readable keeps what was read, logs where, and never prompts.
TEST_F(VersionCheckTest, ABrokenDocumentNeverPrompts) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t latestKept;
        std::string errorPart;
    };
    // latestKept counts the latest-version entries left after the failure. The 40 bytes of the
    // truncated text already hold "9.0.0" but end behind the key "IOS", so nothing parses and 0
    // remain. "9.x.0" is stored as text beside the "IOS" entry, giving 2, and fails only when
    // converted. An empty errorPart skips the log check.
    const std::vector<Case> cases = {
        {"truncated", Document("9.0.0", "1.0.0", "{}").substr(0, 40), 0, "版本文档不是 JSON 对象"},
        {"no minimum", R"({"最新版本": {"test": "9.0.0"}, "更新内容": {}})", 1, "has no \"最小版本\""},
        {"a version that is an object", R"({"最新版本": {"test": {}}})", 0, "is an object, not a text"},
        {"unparsable latest", Document("9.x.0", "1.0.0", "{}"), 2, "版本号格式不对"},
        {"platform missing", R"({"最新版本": {"IOS": "9.0.0"}, "最小版本": {}, "更新内容": {}, "更新路径": {}, "自定义参数": {}})", 1, ""},
    };
    // One checkVer runs all the cases, so the counts also show that old entries are dropped: 1
    // after the second case, 0 after the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an error from an earlier case could satisfy the log check.
        log.lines.clear();
        manager->checkVer->localVersionText = "1.0.0";
        manager->checkVer->Init(c.text);
        Frames(1);
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(manager->checkVer->OnlineVersionInfos.latestVersionDict.size(), c.latestKept);
        if (!c.errorPart.empty()) {
            EXPECT_TRUE(log.Has(LogKind::Error, {c.errorPart}));
        }
    }
}

}  // namespace
}  // namespace varunel::onlineconfig::testing
