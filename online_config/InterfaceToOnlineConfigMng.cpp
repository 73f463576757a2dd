/*
 * Fetches the two documents one after the other, then raises an event that builds the manager, to
 * which the panel calls are forwarded. Init settles the addresses before it starts the task,
 * because the task reads them at once. The texts gather in onlineConfigDict by type and go to the
 * manager together. Ready guards the panel calls, so the game can make them at any time.
 */
#include "online_config/InterfaceToOnlineConfigMng.h"

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "online_config/MultiAPPRecommend.h"
#include "online_config/OnlineConfigManager.h"
#include "online_config/OnlineConfigUIManager.h"

namespace varunel::onlineconfig {

// Defined here because the header only forward-declares OnlineConfigManager, and the unique_ptr
// member needs the complete type to delete it.
InterfaceToOnlineConfigMng::InterfaceToOnlineConfigMng() = default;
InterfaceToOnlineConfigMng::~InterfaceToOnlineConfigMng() = default;

std::string InterfaceToOnlineConfigMng::BaseUrlSetting() {
    const std::filesystem::path file = Paths::PersistentDataPath() / "online_config.json";
    std::optional<std::string> text = ReadWholeFile(file);
    // An absent file is the normal case and is not logged; a file that is there but malformed is.
    if (!text) return {};
    std::string error;
    const std::optional<Json> doc = ParseJson(*text, &error);
    // The order matters: each test relies on the ones before it, so the document is indexed only
    // once it is known to be an object with that key.
    if (!doc || !doc->is_object() || !doc->contains("baseUrl") || !(*doc)["baseUrl"].is_string()) {
        Log::Error("在线配置：" + file.string() + " 应为 {\"baseUrl\": \"http://...\"}" + (error.empty() ? "" : "：" + error));
        return {};
    }
    return (*doc)["baseUrl"].get<std::string>();
}

void InterfaceToOnlineConfigMng::ApplyBaseUrl() {
    // An override that is set but empty still wins over the file, and the scene's own addresses
    // then stay in place.
    std::string base = baseUrlOverride ? *baseUrlOverride : BaseUrlSetting();
    if (base.empty()) return;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // With the trailing slashes stripped, a base of "x//" gives "x/version.json" and not
    // "x///version.json".
    onlineVersionURL = base + "/version.json";
    multiAppRecommendURL = base + "/recommend.json";
}

void InterfaceToOnlineConfigMng::Init(const std::string& platform, const std::string& language) {
    platformId = platform;
    languageId = language;
    ApplyBaseUrl();
    // The task's first step runs inside StartTask. With both addresses empty there is nothing to
    // wait for, so the event is raised before the listener below is attached; no manager is made
    // and the panel calls stay without effect.
    download_ = StartTask(DownloadOnlineConfig(), "InterfaceToOnlineConfigMng.DownloadOnlineConfig");
    finished_ = OnDownloadOnlineConfigFinish += [this] { InitOnlineConfigManager(); };
}

Task<> InterfaceToOnlineConfigMng::DownloadOnlineConfig() {
    if (!onlineVersionURL.empty()) {
        WebRequest request = WebRequest::Get(onlineVersionURL, documentLimits);
        co_await request;
        if (request.result() != WebRequestResult::Success) {
            Log::Error(request.error() + "\n 因网络问题，初始化失败！[升级]");
            // Ending here also skips the second document. netConnectState stays false and the
            // event is not raised, so one failure is enough to keep the manager from being made.
            co_return;
        }
        onlineConfigDict[OnlineConfigType::OnlineVersion] = request.text();
        Log::Info("网络配置下载成功[升级]");
    }
    if (!multiAppRecommendURL.empty()) {
        WebRequest request = WebRequest::Get(multiAppRecommendURL, documentLimits);
        co_await request;
        if (request.result() != WebRequestResult::Success) {
            Log::Error(request.error() + "\n 因网络问题，初始化失败！[矩阵]");
            co_return;
        }
        onlineConfigDict[OnlineConfigType::MultiAppRecommend] = request.text();
        Log::Info(request.text());
        Log::Info("网络配置下载成功[矩阵]");
    }
    // Set before the event is raised, so that a listener running after the manager is built can
    // already open panels.
    netConnectState = true;
    OnDownloadOnlineConfigFinish.Invoke();
}

void InterfaceToOnlineConfigMng::InitOnlineConfigManager() {
    onlineConfigManager = std::make_unique<OnlineConfigManager>();
    // A document whose address was empty has no key in the dictionary.
    onlineConfigManager->Init(platformId, languageId, onlineConfigDict);
}

// The flag alone is not enough: it becomes true even when no document was requested, while the
// manager may still be null.
bool InterfaceToOnlineConfigMng::Ready() const { return netConnectState && onlineConfigManager != nullptr; }

void InterfaceToOnlineConfigMng::OpenAppRecommend_FloatingPanel(OnlineConfigPanelBase* uiPanel) {
    if (!Ready()) return;
    if (uiPanel != nullptr) onlineConfigManager->uiManager->InvokeShowFunc(*uiPanel);
    else onlineConfigManager->appRecommend->OpenAppRecommend_FloatingPanel();
}

void InterfaceToOnlineConfigMng::OpenAppRecommend_ListPanel() {
    if (!Ready()) return;
    onlineConfigManager->appRecommend->OpenAppRecommend_ListPanel_OpenDirectly();
}

void InterfaceToOnlineConfigMng::CloseAppRecommend_FloatingPanel() {
    if (!Ready()) return;
    onlineConfigManager->uiManager->CloseUIPanelByName("MultiAppRecommend_FloatingPanel");
}

void InterfaceToOnlineConfigMng::CloseAppRecommend_ListPanel() {
    if (!Ready()) return;
    onlineConfigManager->uiManager->CloseUIPanelByName("MultiAppRecommend_ListPanel");
}

}  // namespace varunel::onlineconfig
