/*
 * Runs InterfaceToOnlineConfigMng::Init against loopback servers and checks what is requested,
 * what is kept and whether a manager is made. The version document is fetched first, and the
 * recommendations follow only if it arrived. Answers come in while the engine is stepped, so the
 * tests step until the fetch is finished before they look at the result. The base address override
 * and the document limits are static, so a test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include "online_config/CheckVersionUpdate.h"
#include "online_config/MultiAPPRecommend.h"
#include "online_config/OnlineConfigUIManager.h"
#include "tests/online_config/OnlineConfigTestSupport.h"

namespace varunel::onlineconfig::testing {
namespace {

// "test" is the channel name the tests pass to Init as its first argument; the remaining sections
// are present but empty.
const char* kVersionDoc = R"({"最新版本": {"test": "0.1.0"}, "最小版本": {"test": "0.1.0"}, "更新内容": {},
                              "更新路径": {}, "自定义参数": {}})";

// Which addresses are set and which answers fail decide what is fetched, kept and made.
TEST_F(OnlineConfigTest, TheDownloadFetchesWhatIsSetAndStopsAtTheFirstFailure) {
    struct Case {
        const char* name;
        std::string versionPath, recommendPath;
        int versionStatus, recommendStatus;
        // Compared in order, so it also shows that a failed version document stops the second
        // request.
        std::vector<std::string> requested;
        // The two agree in these cases: a failed fetch leaves the entry without a manager.
        bool connected, managerMade;
        // The documents left in onlineConfigDict. In the last case the version document stays
        // there although the run as a whole failed.
        std::vector<OnlineConfigType> kept;
        std::string errorPart;  // an error line that must appear ("" : none)
    };
    const std::vector<Case> cases = {
        {"both", "/version.json", "/recommend.json", 200, 200, {"/version.json", "/recommend.json"}, true, true,
         {OnlineConfigType::OnlineVersion, OnlineConfigType::MultiAppRecommend}, ""},
        {"only the recommendations", "", "/recommend.json", 200, 200, {"/recommend.json"}, true, true,
         {OnlineConfigType::MultiAppRecommend}, ""},
        {"the version fails", "/version.json", "/recommend.json", 503, 200, {"/version.json"}, false, false, {},
         "HTTP 503\n 因网络问题，初始化失败！[升级]"},
        {"the recommendations fail", "/version.json", "/recommend.json", 200, 404, {"/version.json", "/recommend.json"},
         false, false, {OnlineConfigType::OnlineVersion}, "HTTP 404\n 因网络问题，初始化失败！[矩阵]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server for each case starts with an empty request list, so requests() holds this case
        // alone.
        LoopbackServer caseServer;
        ASSERT_TRUE(caseServer.Start());
        caseServer.Route("/version.json", ServerReply::Body(c.versionStatus, kVersionDoc));
        // With no apps in the document there are no icons to fetch, which would add to the
        // requests.
        caseServer.Route("/recommend.json", ServerReply::Body(c.recommendStatus, RecommendDocument({}, "")));
        GameObject& object = engine->world().CreateObject(c.name);
        auto& entry = object.AddComponent<InterfaceToOnlineConfigMng>();
        entry.onlineVersionURL = c.versionPath.empty() ? "" : caseServer.baseUrl() + c.versionPath;
        entry.multiAppRecommendURL = c.recommendPath.empty() ? "" : caseServer.baseUrl() + c.recommendPath;
        // The error is expected exactly once, so lines from earlier cases must not be counted.
        log.lines.clear();
        entry.Init("test", "cn");
        // Both conditions are needed: nothing may be pending for a moment between the two
        // documents, and the last request can reach the server before its answer is back.
        ASSERT_TRUE(StepUntil([&] { return caseServer.requests().size() == c.requested.size() &&
                                           HttpClient::Of(*engine).pendingCount() == 0; }));
        // Gives the entry some frames to act on the last answer.
        Frames(3);
        EXPECT_EQ(caseServer.requests(), c.requested);
        EXPECT_EQ(entry.netConnectState, c.connected);
        EXPECT_EQ(entry.onlineConfigManager != nullptr, c.managerMade);
        std::vector<OnlineConfigType> kept;
        for (const auto& [type, text] : entry.onlineConfigDict) kept.push_back(type);
        EXPECT_EQ(kept, c.kept);
        if (!c.errorPart.empty()) {
            EXPECT_EQ(log.Count(LogKind::Error, c.errorPart), 1);
        }
        if (c.managerMade) {
            // The checker is made but left unstarted: the version document stays unread.
            ASSERT_NE(entry.onlineConfigManager->checkVer, nullptr);
            EXPECT_TRUE(entry.onlineConfigManager->checkVer->OnlineVersionData.empty());
            EXPECT_EQ(OnlineConfigManager::instance, entry.onlineConfigManager.get());
        }
        entry.OpenAppRecommend_ListPanel();  // inactive or empty: nothing may break
        // A manager is published through the static instance, so this entry is removed before the
        // next case makes its own.
        Destroy(&object);
        Frames(1);
    }
}

// No address set: no request, the task ends inside Init, and the entry points do nothing.
TEST_F(OnlineConfigTest, WithoutAddressesNothingIsFetchedAndTheEntryPointsDoNothing) {
    InterfaceToOnlineConfigMng& entry = MakeEntry("", "");
    entry.Init("test", "cn");
    // Checked before a single frame has run. Having nothing to fetch counts as connected, yet no
    // manager is made, so the panel calls below meet a null one.
    EXPECT_TRUE(entry.netConnectState);
    Frames(10);
    EXPECT_EQ(entry.onlineConfigManager, nullptr);
    entry.OpenAppRecommend_ListPanel();
    entry.OpenAppRecommend_FloatingPanel();
    entry.CloseAppRecommend_ListPanel();
    Frames(2);
    EXPECT_TRUE(server.requests().empty());
    // No canvas object means that none of the panel calls built any UI.
    EXPECT_EQ(engine->world().Find("OnlineConfigCanvas"), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error), 0);
}

// A base address from the flag, else from the data directory, replaces both scene addresses.
TEST_F(OnlineConfigTest, ABaseAddressFromTheFlagOrTheDataDirectorySetsBothDocuments) {
    // The prefixes tell the sources apart in the request list: /f comes from the file and /v from
    // the flag.
    server.Route("/v/version.json", ServerReply::Body(200, kVersionDoc));
    server.Route("/v/recommend.json", ServerReply::Body(200, RecommendDocument({}, "")));
    server.Route("/f/version.json", ServerReply::Body(200, kVersionDoc));
    server.Route("/f/recommend.json", ServerReply::Body(200, RecommendDocument({}, "")));
    // This base ends in a slash and the flag's does not; the expected requests have a single slash
    // before the document name in both cases.
    std::ofstream(dataDir / "online_config.json") << R"({"baseUrl": ")" << server.baseUrl() << R"(/f/"})";

    // The scene address has no route and is missing from the expected requests, which shows it was
    // replaced. The empty one is filled in too.
    InterfaceToOnlineConfigMng& fromFile = MakeEntry("/scene-version.json", "");
    fromFile.Init("test", "cn");
    ASSERT_TRUE(StepUntil([&] { return fromFile.netConnectState; }));

    // The file is still in place, so the /v requests show that the flag wins over it.
    InterfaceToOnlineConfigMng::baseUrlOverride = server.baseUrl() + "/v";
    InterfaceToOnlineConfigMng& fromFlag = MakeEntry("", "");
    fromFlag.Init("test", "cn");
    ASSERT_TRUE(StepUntil([&] { return fromFlag.netConnectState; }));
    InterfaceToOnlineConfigMng::baseUrlOverride.reset();

    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/f/version.json", "/f/recommend.json", "/v/version.json",
                                                           "/v/recommend.json"}));
}

// Documents that are cut off, too large, or never come: each refused or bounded, the game's frames going on.
TEST_F(OnlineConfigTest, HostileDocumentsAreRefusedOrBounded) {
    const std::string full = RecommendDocument({{"a", "com.a", "甲", "甲的介绍"}}, server.baseUrl());
    struct Case {
        const char* name;
        ServerReply recommend;
        // This tells whether the document arrived, not whether it could be read: the truncated one
        // counts as connected and is refused only when it is parsed.
        bool connected;
        std::string errorPart;
    };
    const std::vector<Case> cases = {
        {"truncated JSON", ServerReply::Body(200, full.substr(0, full.size() / 2)), true, "推荐文档不是 JSON 对象"},
        {"100 MiB body", ServerReply::Stream(100ull << 20), false, "因网络问题，初始化失败！[矩阵]"},
        {"silent server", ServerReply::Silent(), false, "timed out"},
    };
    const WebRequestLimits saved = InterfaceToOnlineConfigMng::documentLimits;
    // The silent server never answers, so this limit is what ends that case, well within the 30
    // seconds StepUntil allows by default.
    InterfaceToOnlineConfigMng::documentLimits.totalSeconds = 1.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the answer on the same path, so the cases differ only in what the server sends.
        server.Route("/recommend.json", c.recommend);
        log.lines.clear();
        GameObject& object = engine->world().CreateObject(c.name);
        auto& entry = object.AddComponent<InterfaceToOnlineConfigMng>();
        entry.multiAppRecommendURL = server.baseUrl() + "/recommend.json";
        entry.Init("test", "cn");
        Frames(3);  // the frames go on while the document is on its way
        ASSERT_TRUE(StepUntil([&] { return HttpClient::Of(*engine).pendingCount() == 0; }));
        Frames(2);
        EXPECT_EQ(entry.netConnectState, c.connected);
        EXPECT_TRUE(log.Has(LogKind::Error, {c.errorPart})) << c.errorPart;
        // Only the truncated document gets as far as a manager, and its app table must then be
        // empty, not half filled.
        if (entry.onlineConfigManager) {
            EXPECT_TRUE(entry.onlineConfigManager->appRecommend->MultiAppInfos.appInfoDict.empty());
        }
        Destroy(&object);
        Frames(1);
    }
    InterfaceToOnlineConfigMng::documentLimits = saved;
    // The scratch folder contains the data folder, so any file found here was written while
    // handling a refused document; each is reported by name.
    for (const std::string& file : FilesInScratch()) ADD_FAILURE() << "written: " << file;
}

}  // namespace
}  // namespace varunel::onlineconfig::testing
