/*
 * Parses the recommendation document, fetches missing icons ahead of time and opens the two panels
 * by name through the UI manager. Init needs OnlineConfigManager::instance with its language id
 * and download handler already in place; without a handler it only parses.
 */
#include "online_config/MultiAPPRecommend.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "online_config/DownloadHandler.h"
#include "online_config/data/LocalFileStorePath.h"
#include "online_config/MultiAppRecommend_ListPanel.h"
#include "online_config/OnlineConfigManager.h"
#include "online_config/OnlineConfigUIManager.h"

namespace varunel::onlineconfig {

// Looks up the language first and the field within it, for example "name". The pointer leads into
// `app` itself, so it must not outlive that entry or a change to its texts.
const std::string* MultiAPPRecommend::LocalText(const AppInfo& app, const std::string& language, const std::string& field) {
    const OrderedDict<std::string>* texts = app.languageIntroDict.Find(language);
    return texts != nullptr ? texts->Find(field) : nullptr;
}

void MultiAPPRecommend::Init(const std::string& appRecommendText) {
    AppRecommendData = appRecommendText;
    // A failed parse skips the prefetch altogether, even for the apps read before the failure.
    if (!ParseMultiAppData()) return;
    OnlineConfigManager* manager = OnlineConfigManager::instance;
    DownloadHandler* handler = manager != nullptr ? manager->downloadHandler.Get() : nullptr;
    if (handler == nullptr) return;
    for (const auto& [key, app] : MultiAppInfos.appInfoDict) {
        const std::string* name = LocalText(app, manager->LocalLanguageId, "name");
        // The cache file is named after the local name, so without one there is no path to check
        // or to write.
        if (name == nullptr) continue;
        std::error_code ec;
        // The empty callback means nobody is told when the icon arrives; a panel that builds its
        // entries later finds the file on disk.
        if (!std::filesystem::exists(LocalFileStorePath::IconFile(*name), ec))
            handler->MultiAppRecommend_DownloadIconFromServer(app.appIconURL, *name, {});
    }
}

bool MultiAPPRecommend::ParseMultiAppData() { return ReadRecommendDocument(AppRecommendData, MultiAppInfos); }

void MultiAPPRecommend::OpenAppRecommend_FloatingPanel() {
    if (OnlineConfigManager* manager = OnlineConfigManager::instance)
        manager->uiManager->ShowUIPanel("MultiAppRecommend_FloatingPanel");
}

void MultiAPPRecommend::OpenAppRecommend_ListPanel_OpenDirectly() {
    if (OnlineConfigManager* manager = OnlineConfigManager::instance)
        manager->uiManager->ShowUIPanel("MultiAppRecommend_ListPanel", [](OnlineConfigPanelBase& panel) {
            // The callback receives the base type, and SetShow exists on the list panel; if
            // another kind of panel were registered under this name, the cast would give null and
            // the call would be skipped.
            if (auto* list = dynamic_cast<MultiAppRecommend_ListPanel*>(&panel)) list->SetShow(std::nullopt);
        });
}

}  // namespace varunel::onlineconfig
