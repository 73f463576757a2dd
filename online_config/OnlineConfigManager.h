#pragma once
// The online configuration once its documents are in: made by the entry point (InterfaceToOnlineConfigMng)
// when the download has finished, one per run, reachable as OnlineConfigManager::instance. Init places the
// library's canvas at the top of the screen, starts the icon downloader on it, keeps the version checker
// ready (unstarted) and reads the recommendation document.

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "online_config/DownloadHandler.h"
#include "online_config/OnlineConfigType.h"

namespace varunel::onlineconfig {

class CheckVersionUpdate;
class MultiAPPRecommend;
class OnlineConfigUIManager;

class OnlineConfigManager {
public:
    OnlineConfigManager();
    // Clears `instance` when it is this one and removes the canvas with the library's panels.
    ~OnlineConfigManager();
    OnlineConfigManager(const OnlineConfigManager&) = delete;
    OnlineConfigManager& operator=(const OnlineConfigManager&) = delete;

    static inline OnlineConfigManager* instance = nullptr;

    std::unique_ptr<OnlineConfigUIManager> uiManager;
    std::unique_ptr<CheckVersionUpdate> checkVer;
    std::unique_ptr<MultiAPPRecommend> appRecommend;
    // Selects the texts of both documents.
    std::string LocalLanguageId;
    // Selects versions, update links and store links.
    std::string LocalPlatformId;
    // The entry point's map of downloaded documents (not a copy); null before Init.
    std::map<OnlineConfigType, std::string>* OnlineConfigDict = nullptr;
    // The top-level object all library panels are placed on, and the icon downloader on it.
    Handle<GameObject> onlineConfigCanvas;
    Handle<DownloadHandler> downloadHandler;
    std::string canvasPath = "prefabs/online_config/OnlineConfigCanvas.json";

    void Init(const std::string& platformId, const std::string& languageId,
              std::map<OnlineConfigType, std::string>& onlineConfigDict);
};

}  // namespace varunel::onlineconfig
