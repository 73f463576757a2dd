#pragma once
// The recommendation data: the makers' apps read from the recommendation document, the icon prefetch into
// the cache, and the two ways to open the recommendation panels by name. The document's form is in
// OnlineDocuments.h.

#include <memory>
#include <string>

#include "online_config/data/OnlineDocuments.h"

namespace varunel {
class Sprite;
}

namespace varunel::onlineconfig {

// One displayable entry of a recommendation panel.
struct AppShowMessage {
    AppShowMessage(std::shared_ptr<Sprite> icon, std::string name, std::string intro, std::string downloadURL)
        : appIcon(std::move(icon)), appName(std::move(name)), appIntro(std::move(intro)),
          appDownloadURL(std::move(downloadURL)) {}

    std::shared_ptr<Sprite> appIcon;
    std::string appName;
    std::string appIntro;
    std::string appDownloadURL;
};

class MultiAPPRecommend {
public:
    std::string AppRecommendData;
    MultiAppInfo MultiAppInfos;

    // Stores and parses the document, then asks for every icon missing from the cache (not waiting).
    void Init(const std::string& appRecommendText);
    // Builds MultiAppInfos; false (with one error line naming what was wrong) when the document stops being
    // readable: the apps read before stay, the failing one keeps what was filled.
    bool ParseMultiAppData();
    void OpenAppRecommend_FloatingPanel();
    // Opens the list panel with no app on top.
    void OpenAppRecommend_ListPanel_OpenDirectly();

    // The app's text field `field` in `language`; null when the app has no such text.
    static const std::string* LocalText(const AppInfo& app, const std::string& language, const std::string& field);
};

}  // namespace varunel::onlineconfig
