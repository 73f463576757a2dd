#pragma once
// The game's way into the online configuration; one lives in the main scene. Init starts downloading the
// version and the recommendation documents from the two addresses the scene sets (an empty address is not
// fetched, so a scene that sets neither makes no request at all); when both arrive, the manager is made
// and the recommendation panels can open. A failed download leaves the library inactive for the run: the
// panel entry points then do nothing, and the game plays on unchanged.
//
// For trying it out, a base address (the --online-config flag, or "baseUrl" in online_config.json in the
// data directory) replaces both addresses with BASE/version.json and BASE/recommend.json.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/net/WebRequest.h"
#include "engine/tasks/Task.h"
#include "online_config/OnlineConfigType.h"

namespace varunel::onlineconfig {

class OnlineConfigManager;
class OnlineConfigPanelBase;

class InterfaceToOnlineConfigMng : public Behaviour {
public:
    InterfaceToOnlineConfigMng();
    ~InterfaceToOnlineConfigMng() override;

    // ---- process-wide
    // The --online-config base address; wins over the data directory's setting.
    static inline std::optional<std::string> baseUrlOverride;
    // What fetching one document may take.
    static inline WebRequestLimits documentLimits{5, 15, 1u << 20};

    // ---- set by the scene
    std::string onlineVersionURL;
    std::string multiAppRecommendURL;

    // ---- runtime
    // Raised once when the download task has finished without failure.
    VoidNullFunction OnDownloadOnlineConfigFinish;
    std::string platformId;
    std::string languageId;
    bool netConnectState = false;
    std::unique_ptr<OnlineConfigManager> onlineConfigManager;
    std::map<OnlineConfigType, std::string> onlineConfigDict;

    // Stores the ids and starts the download (its first step runs inside this call).
    void Init(const std::string& platformId, const std::string& languageId);
    // Makes the manager once the documents are in (attached to OnDownloadOnlineConfigFinish by Init).
    void InitOnlineConfigManager();

    // ---- the game's calls; each does nothing until the download has finished and the manager exists
    // With a panel: shows that panel of the calling screen; without: opens the library's floating panel.
    void OpenAppRecommend_FloatingPanel(OnlineConfigPanelBase* uiPanel = nullptr);
    void OpenAppRecommend_ListPanel();
    void CloseAppRecommend_FloatingPanel();
    void CloseAppRecommend_ListPanel();

    // The base address from online_config.json in the data directory ("baseUrl"); empty when unset.
    static std::string BaseUrlSetting();

private:
    bool Ready() const;
    // Applies a base address from the flag or the data directory over the scene's addresses.
    void ApplyBaseUrl();
    Task<> DownloadOnlineConfig();

    TaskHandle download_;
    Subscription finished_;
};

}  // namespace varunel::onlineconfig
