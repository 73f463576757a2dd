/*
 * Parses a version document and decides whether to prompt for an update, comparing versions as
 * integers. Init runs ParseOnlineData and, if that succeeds, CheckVersion, which picks this
 * platform's versions and has GetUpdateTexts collect the texts. Both take the platform or language
 * id from OnlineConfigManager::instance, so those must be set before the check.
 */
#include "online_config/CheckVersionUpdate.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "online_config/CheckVersionUpdatePanel.h"
#include "online_config/OnlineConfigExpand.h"
#include "online_config/OnlineConfigManager.h"
#include "online_config/OnlineConfigUIManager.h"

namespace varunel::onlineconfig {

CheckVersionUpdate::CheckVersionUpdate() : localVersionText(Platform::appVersion()) {}

void CheckVersionUpdate::Init(const std::string& onlineVersionText) {
    OnlineVersionData = onlineVersionText;
    if (ParseOnlineData()) CheckVersion();
}

bool CheckVersionUpdate::ParseOnlineData() {
    Log::Info(OnlineVersionData);
    return ReadVersionDocument(OnlineVersionData, OnlineVersionInfos);
}

// A version that is absent or does not convert ends the check without a panel. If the numbers are
// 102 local, 105 latest and 103 minimum, the panel opens and the update is required; with a
// minimum of 102 it is optional; with 105 local nothing opens.
void CheckVersionUpdate::CheckVersion() {
    OnlineConfigManager* manager = OnlineConfigManager::instance;
    if (manager == nullptr) return;
    const std::optional<int> local = Expand::StringToNumberVersion(localVersionText);
    const std::string* latestText = OnlineVersionInfos.latestVersionDict.Find(manager->LocalPlatformId);
    const std::string* minimumText = OnlineVersionInfos.minimumVersionDict.Find(manager->LocalPlatformId);
    if (!local || latestText == nullptr || minimumText == nullptr) return;
    const std::optional<int> latest = Expand::StringToNumberVersion(*latestText);
    const std::optional<int> minimum = Expand::StringToNumberVersion(*minimumText);
    if (!latest || !minimum || *local >= *latest) return;
    const bool mustUpdate = *local < *minimum;
    const std::string texts = GetUpdateTexts(*local);
    // The values are captured by copy, so the callback does not depend on this function's locals
    // still existing.
    manager->uiManager->ShowUIPanel("CheckVersionUpdatePanel", [mustUpdate, texts](OnlineConfigPanelBase& panel) {
        if (auto* update = dynamic_cast<CheckVersionUpdatePanel*>(&panel)) update->SetParams(mustUpdate, texts);
    });
}

std::string CheckVersionUpdate::GetUpdateTexts(int localVersion) const {
    OnlineConfigManager* manager = OnlineConfigManager::instance;
    if (manager == nullptr) return {};
    const OrderedDict<std::string>* texts = OnlineVersionInfos.updateDict.Find(manager->LocalLanguageId);
    if (texts == nullptr) return {};
    std::string all;
    // Texts come out in the dictionary's own order, without sorting by version. A key that does
    // not convert to a number is skipped.
    for (const auto& [version, text] : *texts) {
        const std::optional<int> number = Expand::StringToNumberVersion(version);
        if (number && *number > localVersion) all += text + "\n";
    }
    // Each text added a line break; dropping the last one avoids an empty line at the end.
    if (!all.empty()) all.pop_back();
    return all;
}

}  // namespace varunel::onlineconfig
