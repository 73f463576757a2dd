/*
 * Brings the library up in one pass. Init publishes the instance and the ids, creates the panel
 * manager and the canvas with its downloader, then the version checker and the recommendations.
 * The panel manager finds the canvas through `instance`.
 */
#include "online_config/OnlineConfigManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "online_config/CheckVersionUpdate.h"
#include "online_config/DownloadHandler.h"
#include "online_config/MultiAPPRecommend.h"
#include "online_config/OnlineConfigUIManager.h"

namespace varunel::onlineconfig {

// Defined here because the header only forward-declares the classes its unique_ptr members own.
OnlineConfigManager::OnlineConfigManager() = default;

OnlineConfigManager::~OnlineConfigManager() {
    // Init overwrites `instance`, so an older manager must not clear the pointer of a newer one.
    if (instance == this) instance = nullptr;
    if (GameObject* canvas = onlineConfigCanvas.Get()) Destroy(canvas);
}

void OnlineConfigManager::Init(const std::string& platformId, const std::string& languageId,
                               std::map<OnlineConfigType, std::string>& onlineConfigDict) {
    instance = this;
    LocalLanguageId = languageId;
    LocalPlatformId = platformId;
    // Only the address is kept, so the caller's map must outlive every use of this pointer.
    OnlineConfigDict = &onlineConfigDict;
    uiManager = std::make_unique<OnlineConfigUIManager>();
    // A failed canvas does not stop Init: the handles stay empty and the steps below still run.
    if (GameObject* canvas = Instantiate(canvasPath)) {
        onlineConfigCanvas = canvas;
        DownloadHandler& handler = canvas->AddComponent<DownloadHandler>();
        downloadHandler = &handler;
        handler.Init();
    } else {
        Log::Error("在线配置：画布预制体 " + canvasPath + " 无法加载，面板与图标下载不可用");
    }
    checkVer = std::make_unique<CheckVersionUpdate>();
    appRecommend = std::make_unique<MultiAPPRecommend>();
    // Without a recommendation document the object exists but is not initialised.
    if (auto found = onlineConfigDict.find(OnlineConfigType::MultiAppRecommend); found != onlineConfigDict.end())
        appRecommend->Init(found->second);
}

}  // namespace varunel::onlineconfig
