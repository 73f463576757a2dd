#pragma once
// The online configuration's panel manager: loads panels by name from their prefabs on first use, places
// them on the library's canvas, remembers them, and shows or closes them. Panels loaded here are kept for
// the run (closing only hides them). A panel that lives on another screen is handed in with InvokeShowFunc
// and stays where it is.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Handle.h"
#include "online_config/OnlineConfigPanelBase.h"

namespace varunel::onlineconfig {

using VoidPanelBaseFunc = std::function<void(OnlineConfigPanelBase&)>;

class OnlineConfigUIManager {
public:
    // The prefab of a panel, "{0}" being its name.
    std::string panelPath = "prefabs/online_config/{0}.json";
    // Panel name (its class name) → panel, for every panel loaded or handed in.
    std::map<std::string, Handle<OnlineConfigPanelBase>> panelDict;

    // Shows the named panel, loading it the first time, then calls `OnPanelLoaded` with it (when given).
    void ShowUIPanel(const std::string& panelName, const VoidPanelBaseFunc& OnPanelLoaded = {});
    // Registers a panel of another screen under its class name (once) and shows it.
    void InvokeShowFunc(OnlineConfigPanelBase& uiPanel);
    void CloseUIPanelByName(const std::string& panelName);

    // The name a panel is registered under: its registered component name.
    static std::string PanelName(const OnlineConfigPanelBase& panel);
};

}  // namespace varunel::onlineconfig
