/*
 * Takes app recommendations from a served JSON document through to parsed app records and icon
 * files on disk. The tests that start the library first set up routes and cached icons, because
 * the icon prefetch begins on its own once the document is read. They then let the library settle
 * and compare the parsed dictionary, the server's request list, the icon files and the captured
 * log. One test calls the download handler directly to control the timing of its answers, and the
 * last checks file naming without the fixture.
 */
#include <gtest/gtest.h>

#include <regex>

#include "online_config/DownloadHandler.h"
#include "online_config/MultiAPPRecommend.h"
#include "tests/online_config/OnlineConfigTestSupport.h"

namespace varunel::onlineconfig::testing {
namespace {

const std::string kSelf = "com.varunel.gaokao";  // the running app's package id

// Three apps, one of them this one: all parsed in document order, and every missing icon fetched, this
// app's included; an app without texts in the local language is parsed but fetches nothing.
TEST_F(OnlineConfigTest, TheDocumentIsReadInOrderAndMissingIconsAreFetched) {
    // path[3] is the first letter of the file name, for example 's' in /i/self.svg, so each icon
    // is built from its own number and swapped files would be noticed below.
    for (const char* path : {"/i/self.svg", "/i/b.svg", "/i/c.svg"})
        server.Route(path, ServerReply::Body(200, IconSvg(path[3]), "image/svg+xml"));
    // "/i/never.svg" has no route; a request for it would still show up in the request list and
    // fail the comparison.
    std::vector<App> apps = {{"self", kSelf, "高考", "本作", "/i/self.svg"},
                             {"b", "com.b", "乙", "乙的介绍", "/i/b.svg"},
                             {"mute", "com.m", "", "", "/i/never.svg"},
                             {"c", "com.c", "丙", "丙的介绍", "/i/c.svg"}};
    InterfaceToOnlineConfigMng& entry = StartWithRecommendations(apps);
    Settle();
    const MultiAPPRecommend& data = *entry.onlineConfigManager->appRecommend;
    // The dictionary must keep insertion order: "mute" stays between "b" and "c", where a
    // container sorted by key would give b, c, mute, self.
    std::vector<std::string> keys;
    for (const auto& [key, app] : data.MultiAppInfos.appInfoDict) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"self", "b", "mute", "c"}));
    const AppInfo& b = *data.MultiAppInfos.appInfoDict.Find("b");
    EXPECT_EQ(b.packageName, "com.b");
    EXPECT_EQ(*b.downloadURLDict.Find("test"), "https://store.example/app");
    EXPECT_EQ(b.appIconURL, server.baseUrl() + "/i/b.svg");

    // The order of the icon requests is not checked, so they are sorted. The document has to be
    // dropped first, while it is still at the front, because sorting would move "/recommend.json"
    // behind the "/i/" paths.
    std::vector<std::string> icons = server.requests();
    icons.erase(icons.begin());  // the document
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(icons, (std::vector<std::string>{"/i/b.svg", "/i/c.svg", "/i/self.svg"}));
    for (const char* name : {"高考", "乙", "丙"})
        EXPECT_EQ(ReadFile(LocalFileStorePath::IconFile(name)), IconSvg(name == std::string("高考") ? 's' : name == std::string("乙") ? 'b' : 'c'));
}

TEST_F(OnlineConfigTest, CachedIconsAreNeverFetchedAgainAndExtraFieldsAreKept) {
    // The cache is keyed by the app's name in the local language, so this must be the same text as
    // "name" in the document, and it must be written before the start.
    CacheIcon("乙", 1);
    ServeRecommendations({{"b", "com.b", "乙", "乙的介绍"}});
    // Routed after ServeRecommendations so that this document is the one answered. It adds a
    // numeric "slogan" to the language texts and an "Other" member at the top, neither of which
    // may stop the reading.
    server.Route("/recommend.json",
                 ServerReply::Body(200, R"({"AllGames": {"b": {"包名": "com.b", "应用图标地址": ")" + server.baseUrl() +
                                            R"(/icons/default.svg", "下载地址": {"test": "https://s.example/b"},
                                            "多语言信息": {"cn": {"name": "乙", "introduction": "乙的介绍", "slogan": 3}}}},
                                            "Other": 1})"));
    InterfaceToOnlineConfigMng& entry = MakeEntry("", "/recommend.json");
    entry.Init("test", "cn");
    // The manager is dereferenced below, so frames are stepped until the pointer is set.
    ASSERT_TRUE(StepUntil([&] { return entry.onlineConfigManager != nullptr; }));
    Settle();
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/recommend.json"});
    const AppInfo& b = *entry.onlineConfigManager->appRecommend->MultiAppInfos.appInfoDict.Find("b");
    EXPECT_EQ(*b.languageIntroDict.Find("cn")->Find("slogan"), "3");
}

// A member missing or of the wrong kind stops the reading there: earlier apps stay, the failing one keeps
// what it had, and no icon is fetched.
TEST_F(OnlineConfigTest, ABrokenAppStopsTheReadingAndThePrefetch) {
    server.Route("/recommend.json", ServerReply::Body(200, R"({"AllGames": {
        "a": {"包名": "com.a", "多语言信息": {"cn": {"name": "甲", "introduction": "甲"}}, "应用图标地址": "http://127.0.0.1:1/a.svg", "下载地址": {}},
        "b": {"包名": "com.b", "多语言信息": {"cn": {"name": "乙"}}, "应用图标地址": ["not", "text"], "下载地址": {}},
        "c": {"包名": "com.c", "多语言信息": {}, "应用图标地址": "x", "下载地址": {}}}})"));
    InterfaceToOnlineConfigMng& entry = MakeEntry("", "/recommend.json");
    entry.Init("test", "cn");
    ASSERT_TRUE(StepUntil([&] { return entry.onlineConfigManager != nullptr; }));
    Settle();
    const auto& apps = entry.onlineConfigManager->appRecommend->MultiAppInfos.appInfoDict;
    // The reading stops inside "b", whose icon address is a list. "c" has members of the right
    // kinds but comes later, so it is not entered.
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps.Find("a")->packageName, "com.a");
    // The package name of "b" is a valid text written before the bad icon address, yet it stays
    // empty: members are not stored in the order in which the document writes them.
    EXPECT_TRUE(apps.Find("b")->packageName.empty());
    EXPECT_TRUE(log.Has(LogKind::Error, {"推荐文档", "\"b\"", "应用图标地址", "not a text"}));
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/recommend.json"});
}

// Three icons in flight at once, answered in another order than asked: each file and each callback gets
// its own request's bytes; a request without a callback still writes its file.
TEST_F(OnlineConfigTest, IconRequestsInFlightKeepTheirOwnBytes) {
    InterfaceToOnlineConfigMng& entry = StartWithRecommendations({});
    DownloadHandler& handler = *entry.onlineConfigManager->downloadHandler.Get();
    // The second value is the delay in milliseconds, so the answers come back as 二 (0), 四 (100), 三
    // (200), 一 (400), while the requests go out as 一, 二, 三, 四.
    const std::vector<std::pair<std::string, int>> icons = {{"一", 400}, {"二", 0}, {"三", 200}, {"四", 100}};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        ServerReply reply = ServerReply::Body(200, IconSvg(static_cast<int>(i) + 1), "image/svg+xml");
        reply.delayMs = icons[i].second;
        server.Route("/slow/" + std::to_string(i) + ".svg", reply);
    }
    std::vector<std::pair<std::string, std::string>> finished;  // name, bytes, in finishing order
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const std::string name = icons[i].first;
        // The last request (i == 3) keeps this empty callback. The others copy name, which ends
        // with the loop step, and refer to finished, which outlives the wait below.
        VoidByteFunction done;
        if (i != 3)
            done = [&finished, name](const std::vector<std::uint8_t>& bytes) { finished.emplace_back(name, std::string(bytes.begin(), bytes.end())); };
        handler.MultiAppRecommend_DownloadIconFromServer(server.baseUrl() + "/slow/" + std::to_string(i) + ".svg", name, done);
    }
    // Three finished callbacks do not prove that the fourth request is done, since it has none;
    // the pending count covers it.
    ASSERT_TRUE(StepUntil([&] { return finished.size() == 3 && HttpClient::Of(*engine).pendingCount() == 0; }));
    Frames(2);
    EXPECT_EQ(finished, (std::vector<std::pair<std::string, std::string>>{{"二", IconSvg(2)}, {"三", IconSvg(3)}, {"一", IconSvg(1)}}));
    for (std::size_t i = 0; i < icons.size(); ++i)
        EXPECT_EQ(ReadFile(LocalFileStorePath::IconFile(icons[i].first)), IconSvg(static_cast<int>(i) + 1)) << icons[i].first;
}

// Names that would be paths, addresses that are not http, bodies too large, bytes that are no image: the
// icon folder gets only good icons under hashed names, and nothing is written anywhere else.
TEST_F(OnlineConfigTest, HostileNamesAndIconsStayInsideTheIconFolder) {
    // 100 << 20 is 104857600 bytes, a body the download has to give up on rather than store.
    server.Route("/huge.svg", ServerReply::Stream(100ull << 20));
    server.Route("/junk.png", ServerReply::Body(200, "\x89PNG\r\n\x1a\n but then nothing", "image/png"));
    // The explicit length keeps the zero byte and the "b" behind it; built from the literal alone,
    // the string would end after "a".
    const std::string nul("a\0b", 3);
    // The first four apps pair an odd name with the default icon and must each get a file. The
    // last four have plain names but a bad address or body and must get none.
    const std::vector<App> apps = {
        {"up", "com.1", "../../../escaped", "i"},       {"abs", "com.2", "/tmp/varunel-escaped", "i"},
        {"nul", "com.3", nul, "i"},                      {"long", "com.4", std::string(10000, 'x'), "i"},
        {"file", "com.5", "本地文件", "i", "file:///etc/passwd"},
        {"js", "com.6", "脚本", "i", "javascript:alert(1)"},
        {"huge", "com.7", "巨大", "i", "/huge.svg"},      {"junk", "com.8", "乱码", "i", "/junk.png"},
    };
    InterfaceToOnlineConfigMng& entry = StartWithRecommendations(apps);
    Settle();
    ASSERT_NE(entry.onlineConfigManager, nullptr);

    // regex_match compares the whole file name, so a leftover with an added suffix would fail as
    // well.
    const std::regex hashed("icon-[0-9a-f]{16}");
    std::set<std::string> written;
    for (const std::string& file : FilesInScratch()) {
        const std::filesystem::path p(file);
        EXPECT_EQ(p.parent_path(), std::filesystem::path("data/OnlineConfig/MultiAppRecommend")) << file;
        EXPECT_TRUE(std::regex_match(p.filename().string(), hashed)) << file;
        written.insert(p.filename().string());
    }
    std::set<std::string> expected;
    for (const std::string& name : {std::string("../../../escaped"), std::string("/tmp/varunel-escaped"), nul, std::string(10000, 'x')})
        expected.insert(LocalFileStorePath::IconFileName(name));
    EXPECT_EQ(written, expected);
    EXPECT_FALSE(std::filesystem::exists("/tmp/varunel-escaped"));
    // Three steps up from the icon folder lead to the scratch folder itself, which the loop above
    // has already searched; this looks one folder higher.
    EXPECT_FALSE(std::filesystem::exists(scratch.parent_path() / "escaped"));

    EXPECT_TRUE(log.Has(LogKind::Error, {"refused address", "出错的URL为：file:///etc/passwd"}));
    EXPECT_TRUE(log.Has(LogKind::Error, {"refused address", "出错的URL为：javascript:alert(1)"}));
    EXPECT_TRUE(log.Has(LogKind::Error, {"larger than", "/huge.svg"}));
    EXPECT_TRUE(log.Has(LogKind::Error, {"图标无法解码", "/junk.png"}));
}

TEST(OnlineConfigIconName, EveryNameMapsToOneFixedLengthNameInTheFolder) {
    // Six characters: two dots, the zero byte, a slash and two dots.
    const std::string nul("..\0/..", 6);
    for (const std::string& name : {std::string("甲"), std::string("../x"), std::string("/"), nul, std::string(), std::string(".hidden"),
                                    std::string(10000, '/')}) {
        // The length does not depend on the name: the empty string and 10000 slashes both give
        // "icon-" and 16 hex digits, 21 characters in all.
        const std::string file = LocalFileStorePath::IconFileName(name);
        EXPECT_TRUE(std::regex_match(file, std::regex("icon-[0-9a-f]{16}"))) << file;
        // The folder path ends in a separator, so its parent_path is the folder itself.
        EXPECT_EQ(LocalFileStorePath::IconFile(name).parent_path(), LocalFileStorePath::IconFolder().parent_path()) << file;
        // A cached icon is looked up again by its app's name, so a name that varied between calls
        // would cause repeated downloads.
        EXPECT_EQ(LocalFileStorePath::IconFileName(name), file) << "the same name gives the same file";
    }
    EXPECT_NE(LocalFileStorePath::IconFileName("甲"), LocalFileStorePath::IconFileName("乙"));
}

}  // namespace
}  // namespace varunel::onlineconfig::testing
