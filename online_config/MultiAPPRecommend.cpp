#include "online_config/MultiAPPRecommend.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "online_config/DocumentValue.h"
#include "online_config/DownloadHandler.h"
#include "online_config/LocalFileStorePath.h"
#include "online_config/MultiAppRecommend_ListPanel.h"
#include "online_config/OnlineConfigManager.h"
#include "online_config/OnlineConfigUIManager.h"

namespace varunel::onlineconfig {

const std::string* MultiAPPRecommend::LocalText(const AppInfo& app, const std::string& language, const std::string& field) {
    const OrderedDict<std::string>* texts = app.languageIntroDict.Find(language);
    return texts != nullptr ? texts->Find(field) : nullptr;
}

void MultiAPPRecommend::Init(const std::string& appRecommendText) {
    AppRecommendData = appRecommendText;
    if (!ParseMultiAppData()) return;
    OnlineConfigManager* manager = OnlineConfigManager::instance;
    DownloadHandler* handler = manager != nullptr ? manager->downloadHandler.Get() : nullptr;
    if (handler == nullptr) return;
    for (const auto& [key, app] : MultiAppInfos.appInfoDict) {
        const std::string* name = LocalText(app, manager->LocalLanguageId, "name");
        if (name == nullptr) continue;
        std::error_code ec;
        if (!std::filesystem::exists(LocalFileStorePath::IconFile(*name), ec))
            handler->MultiAppRecommend_DownloadIconFromServer(app.appIconURL, *name, {});
    }
}

bool MultiAPPRecommend::ParseMultiAppData() {
    MultiAppInfos = MultiAppInfo{};
    const std::string where = "推荐文档";
    std::string error;
    const std::optional<Json> doc = ParseJson(AppRecommendData, &error);
    if (!doc || !doc->is_object()) {
        Log::Error(where + "不是 JSON 对象" + (error.empty() ? "" : "：" + error));
        return false;
    }
    try {
        const Json& games = MemberObject(*doc, "AllGames", where);
        for (const auto& [key, entry] : games.items()) {
            AppInfo& app = MultiAppInfos.appInfoDict.Set(key, {});
            const std::string appWhere = where + " → \"AllGames\" → \"" + key.substr(0, 80) + "\"";
            if (!entry.is_object()) throw DocumentError(appWhere + " is " + JsonKindName(entry) + ", not an object");
            std::string packageName = MemberText(entry, "包名", appWhere);
            const Json& languages = MemberObject(entry, "多语言信息", appWhere);
            std::string iconUrl = MemberText(entry, "应用图标地址", appWhere);
            const Json& addresses = MemberObject(entry, "下载地址", appWhere);
            for (const auto& [language, fields] : languages.items()) {
                OrderedDict<std::string>& texts = app.languageIntroDict.Set(language, {});
                const std::string languageWhere = appWhere + " → \"多语言信息\" → \"" + language.substr(0, 40) + "\"";
                if (!fields.is_object()) throw DocumentError(languageWhere + " is " + JsonKindName(fields) + ", not an object");
                ForEachText(fields, languageWhere, [&](const std::string& field, std::string text) { texts.Set(field, std::move(text)); });
            }
            ForEachText(addresses, appWhere + " → \"下载地址\"",
                        [&](const std::string& platform, std::string address) { app.downloadURLDict.Set(platform, std::move(address)); });
            app.appIconURL = std::move(iconUrl);
            app.packageName = std::move(packageName);
        }
    } catch (const DocumentError& e) {
        Log::Error(e.what());
        return false;
    }
    return true;
}

void MultiAPPRecommend::OpenAppRecommend_FloatingPanel() {
    if (OnlineConfigManager* manager = OnlineConfigManager::instance)
        manager->uiManager->ShowUIPanel("MultiAppRecommend_FloatingPanel");
}

void MultiAPPRecommend::OpenAppRecommend_ListPanel_OpenDirectly() {
    if (OnlineConfigManager* manager = OnlineConfigManager::instance)
        manager->uiManager->ShowUIPanel("MultiAppRecommend_ListPanel", [](OnlineConfigPanelBase& panel) {
            if (auto* list = dynamic_cast<MultiAppRecommend_ListPanel*>(&panel)) list->SetShow(std::nullopt);
        });
}

}  // namespace varunel::onlineconfig
