#pragma once
// Shared by the online-configuration tests: a scratch data folder, a headless engine with the app's
// components, the loopback document server, an entry point made in code, and documents built from a
// small table of apps.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Canvas.h"
#include "online_config/InterfaceToOnlineConfigMng.h"
#include "online_config/data/LocalFileStorePath.h"
#include "online_config/OnlineConfigManager.h"
#include "services/lang/MutilangManager.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tools/doc_server/LoopbackServer.h"

namespace varunel::onlineconfig::testing {

// One app of a recommendation document; empty texts are left out of the document.
struct App {
    std::string key;
    std::string package;
    std::string cnName, cnIntro;
    std::string iconPath = "/icons/default.svg";  // on the test server, or a full address
    std::string testAddress = "https://store.example/app";
};

// A small valid SVG icon, different for each `mark`.
inline std::string IconSvg(int mark) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\"><rect width=\"64\" "
           "height=\"64\" fill=\"#3A7BD5\"/><circle cx=\"32\" cy=\"32\" r=\"" + std::to_string(4 + mark % 24) +
           "\" fill=\"#D4A017\"/></svg>";
}

class OnlineConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/varunel-online-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        scratch = pattern;
        dataDir = scratch / "data";
        std::filesystem::create_directories(dataDir);
        Paths::SetPersistentDataPath(dataDir);
        Paths::SetAssetsPath(VARUNEL_ASSETS_DIR);
        RegisterAppComponents();
        MutilangManager::ClearCache();
        InterfaceToOnlineConfigMng::baseUrlOverride.reset();
        ASSERT_TRUE(server.Start());
        server.Route("/icons/default.svg", ServerReply::Body(200, IconSvg(0), "image/svg+xml"));
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(Vector2Int{1080, 1920}));
        engine->GetSystem<Canvas>();
    }
    void TearDown() override {
        engine.reset();
        server.Stop();
        std::filesystem::remove_all(scratch);
    }

    // An entry point on a fresh top-level object, with the two addresses (paths on the test server; empty
    // stays empty).
    InterfaceToOnlineConfigMng& MakeEntry(const std::string& versionPath, const std::string& recommendPath) {
        GameObject& object = engine->world().CreateObject("OnlineConfig");
        auto& entry = object.AddComponent<InterfaceToOnlineConfigMng>();
        entry.onlineVersionURL = versionPath.empty() ? "" : server.baseUrl() + versionPath;
        entry.multiAppRecommendURL = recommendPath.empty() ? "" : server.baseUrl() + recommendPath;
        return entry;
    }

    static std::string RecommendDocument(const std::vector<App>& apps, const std::string& base) {
        Json games = Json::object();
        for (const App& a : apps) {
            Json texts = Json::object();
            if (!a.cnName.empty()) texts["name"] = a.cnName;
            if (!a.cnIntro.empty()) texts["introduction"] = a.cnIntro;
            Json languages = Json::object();
            if (!texts.empty()) languages["cn"] = texts;
            Json addresses = Json::object();
            if (!a.testAddress.empty()) addresses["test"] = a.testAddress;
            games[a.key] = {{"包名", a.package},
                            {"多语言信息", languages},
                            {"应用图标地址", a.iconPath.starts_with("/") ? base + a.iconPath : a.iconPath},
                            {"下载地址", addresses}};
        }
        return Json{{"AllGames", games}}.dump();
    }
    void ServeRecommendations(const std::vector<App>& apps) {
        server.Route("/recommend.json", ServerReply::Body(200, RecommendDocument(apps, server.baseUrl())));
    }

    // Starts the library as the game does, with only the recommendation address, and waits for the manager.
    InterfaceToOnlineConfigMng& StartWithRecommendations(const std::vector<App>& apps) {
        ServeRecommendations(apps);
        InterfaceToOnlineConfigMng& entry = MakeEntry("", "/recommend.json");
        entry.Init("test", "cn");
        EXPECT_TRUE(StepUntil([&] { return entry.onlineConfigManager != nullptr; }));
        return entry;
    }

    bool StepUntil(const std::function<bool()>& done, double wallSeconds = 30) {
        return net_testing::StepUntil(*engine, done, wallSeconds);
    }
    // Steps until every request the server will see so far has been answered and handed over.
    void Settle() {
        StepUntil([&] { return HttpClient::Of(*engine).pendingCount() == 0; });
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0 / 60);
    }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every regular file under the scratch folder, relative to it.
    std::vector<std::string> FilesInScratch() const {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(scratch))
            if (e.is_regular_file()) files.push_back(std::filesystem::relative(e.path(), scratch).string());
        return files;
    }
    void CacheIcon(const std::string& name, int mark) {
        std::filesystem::create_directories(LocalFileStorePath::IconFolder());
        std::ofstream(LocalFileStorePath::IconFile(name), std::ios::binary) << IconSvg(mark);
    }

    std::filesystem::path scratch;
    std::filesystem::path dataDir;
    LoopbackServer server;
    std::unique_ptr<Engine> engine;
    varunel::testing::LogCapture log;
};

}  // namespace varunel::onlineconfig::testing
