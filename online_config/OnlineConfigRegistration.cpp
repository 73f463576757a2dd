/*
 * Ties the component and field names used by scenes and prefabs to C++ classes and members. The
 * component names serve a second purpose: OnlineConfigUIManager::PanelName returns them as
 * dictionary keys, so a panel's registered name has to agree with the name passed to ShowUIPanel.
 */
#include "online_config/OnlineConfigRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "online_config/AutoScrollView_Horizontal.h"
#include "online_config/CheckVersionUpdatePanel.h"
#include "online_config/DownloadHandler.h"
#include "online_config/InterfaceToOnlineConfigMng.h"
#include "online_config/MultiAppRecommend_FloatingPanel.h"
#include "online_config/MultiAppRecommend_ListPanel.h"

namespace varunel::onlineconfig {

void RegisterOnlineConfigComponents() {
    // Each name is given apart from its member pointer, so a member can be renamed in C++ while
    // the data keeps the old name.
    ComponentRegistry::Register<InterfaceToOnlineConfigMng>("InterfaceToOnlineConfigMng")
        .Field("onlineVersionURL", &InterfaceToOnlineConfigMng::onlineVersionURL)
        .Field("multiAppRecommendURL", &InterfaceToOnlineConfigMng::multiAppRecommendURL);
    // No fields are exposed; OnlineConfigManager::Init adds this component to the canvas in code.
    ComponentRegistry::Register<DownloadHandler>("DownloadHandler");
    // The item count is left out because the floating panel sets it during layout.
    ComponentRegistry::Register<AutoScrollView_Horizontal>("AutoScrollView_Horizontal")
        .Field("slideNextTime", &AutoScrollView_Horizontal::slideNextTime);
    // The content and template members are inherited, yet each panel class has to list them for
    // itself.
    ComponentRegistry::Register<MultiAppRecommend_FloatingPanel>("MultiAppRecommend_FloatingPanel")
        .Field("contentRectTrans", &MultiAppRecommend_FloatingPanel::contentRectTrans)
        .Field("infoTemplate", &MultiAppRecommend_FloatingPanel::infoTemplate)
        .Field("autoScrollView", &MultiAppRecommend_FloatingPanel::autoScrollView);
    // This name also appears in the floating panel's tap handler, where it selects the prefab
    // file, so the two must change together. Registering `closeButton` lets the prefab supply the
    // button that the base class subscribes to in Awake.
    ComponentRegistry::Register<MultiAppRecommend_ListPanel>("MultiAppRecommend_ListPanel")
        .Field("contentRectTrans", &MultiAppRecommend_ListPanel::contentRectTrans)
        .Field("infoTemplate", &MultiAppRecommend_ListPanel::infoTemplate)
        .Field("closeButton", &MultiAppRecommend_ListPanel::closeButton);
    ComponentRegistry::Register<CheckVersionUpdatePanel>("CheckVersionUpdatePanel")
        .Field("btn_Update", &CheckVersionUpdatePanel::btn_Update)
        .Field("btn_DontUpdate", &CheckVersionUpdatePanel::btn_DontUpdate)
        .Field("txt_UpdateText", &CheckVersionUpdatePanel::txt_UpdateText);
}

}  // namespace varunel::onlineconfig
