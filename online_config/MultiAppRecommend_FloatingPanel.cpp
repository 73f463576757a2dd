/*
 * Fills the strip from the inherited entry list and forwards taps to the list panel. Show makes
 * the panel visible, makes sure there are entries, then lets SetShow fill one view per entry and
 * pass the count to the scroller. A tap goes through OnClickApp to the UI manager, which shows the
 * list panel first and then runs the callback that lays it out.
 */
#include "online_config/MultiAppRecommend_FloatingPanel.h"

#include "engine/ui/LayoutRebuilder.h"
#include "online_config/MultiAppRecommend_ListPanel.h"
#include "online_config/OnlineConfigManager.h"
#include "online_config/OnlineConfigUIManager.h"

namespace varunel::onlineconfig {

void MultiAppRecommend_FloatingPanel::Show() {
    OnlineConfigPanelBase::Show();
    // Entries are built only while the list is empty, so a later Show lays out the ones already
    // there.
    if (appShowList.empty()) BuildEntries();
    SetShow();
}

void MultiAppRecommend_FloatingPanel::SetShow() {
    if (appShowList.empty()) {
        Close();
        return;
    }
    const std::vector<GameObject*> views = SetViewCount(appShowList.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
        // The callback keeps the index and looks the entry up at tap time, so it follows changes
        // to the list; the bound check drops a tap whose entry is gone.
        FillView(*views[i], i, appShowList[i], [this, i] {
            if (i < appShowList.size()) OnClickApp(appShowList[i]);
        });
    }
    if (AutoScrollView_Horizontal* strip = autoScrollView.Get()) strip->totalItemNum = static_cast<int>(appShowList.size());
    if (GameObject* content = contentRectTrans.Get()) LayoutRebuilder::MarkLayoutForRebuild(content->rectTransform());
}

void MultiAppRecommend_FloatingPanel::OnClickApp(const AppShowMessage& appMsg) {
    OnlineConfigManager* manager = OnlineConfigManager::instance;
    if (manager == nullptr) return;
    const AppShowMessage tapped = appMsg;  // the list may grow while the panel opens
    // The callback owns its copy of the entry. A panel of another class under this name would be
    // shown but not laid out.
    manager->uiManager->ShowUIPanel("MultiAppRecommend_ListPanel", [tapped](OnlineConfigPanelBase& panel) {
        if (auto* list = dynamic_cast<MultiAppRecommend_ListPanel*>(&panel)) list->SetShow(tapped);
    });
}

}  // namespace varunel::onlineconfig
