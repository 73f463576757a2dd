/*
 * Lays out the recommended apps as rows in two steps. Show makes the panel visible and builds the
 * entries if there are none; SetShow then needs those entries to fill the rows, so it has to come
 * second. A tapped row passes its own address on to OpenAddress.
 */
#include "online_config/MultiAppRecommend_ListPanel.h"

#include "online_config/OpenAddress.h"
#include "engine/ui/LayoutRebuilder.h"

namespace varunel::onlineconfig {

void MultiAppRecommend_ListPanel::Show() {
    OnlineConfigPanelBase::Show();
    if (appShowList.empty()) BuildEntries();
}

void MultiAppRecommend_ListPanel::SetShow(const std::optional<AppShowMessage>& firstAppMsg) {
    if (appShowList.empty()) {
        Close();
        return;
    }
    std::vector<AppShowMessage> shown;
    if (firstAppMsg) shown.push_back(*firstAppMsg);
    // Matching by name keeps the top app from appearing twice: entries A, B, C with B first give
    // B, A, C.
    for (const AppShowMessage& entry : appShowList)
        if (!firstAppMsg || entry.appName != firstAppMsg->appName) shown.push_back(entry);
    const std::vector<GameObject*> views = SetViewCount(shown.size());
    for (std::size_t k = 0; k < views.size(); ++k) {
        // The address is captured by value because `shown` is gone by the time a row is tapped.
        FillView(*views[k], k, shown[k], [this, address = shown[k].appDownloadURL] { OnClickApp(address); });
    }
    if (GameObject* content = contentRectTrans.Get()) LayoutRebuilder::MarkLayoutForRebuild(content->rectTransform());
}

void MultiAppRecommend_ListPanel::OnClickApp(const std::string& appDownloadURL) { OpenAddress(appDownloadURL); }

}  // namespace varunel::onlineconfig
