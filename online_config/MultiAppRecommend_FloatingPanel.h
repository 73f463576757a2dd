#pragma once
// The recommendation strip: the apps in a row that scrolls on its own; tapping one opens the list panel
// with that app on top. With nothing to show it closes itself.

#include "engine/core/Handle.h"
#include "online_config/AppRecommendPanel.h"
#include "online_config/AutoScrollView_Horizontal.h"

namespace varunel::onlineconfig {

class MultiAppRecommend_FloatingPanel : public AppRecommendPanel {
public:
    Handle<AutoScrollView_Horizontal> autoScrollView;

    void Show() override;
    // Lays the entries out, one view each, and tells the strip how many there are.
    void SetShow();
    void OnClickApp(const AppShowMessage& appMsg);
};

}  // namespace varunel::onlineconfig
