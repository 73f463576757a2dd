#pragma once
// The full list of recommended apps; tapping one opens its store address (http and https only). The opener
// lays it out right after showing it: with an app on top (a tap on the strip) or without.

#include <optional>
#include <string>

#include "online_config/AppRecommendPanel.h"

namespace varunel::onlineconfig {

class MultiAppRecommend_ListPanel : public AppRecommendPanel {
public:
    void Show() override;
    // `firstAppMsg` first when given, then every other entry in list order; closes when there is none.
    void SetShow(const std::optional<AppShowMessage>& firstAppMsg);
    void OnClickApp(const std::string& appDownloadURL);
};

}  // namespace varunel::onlineconfig
