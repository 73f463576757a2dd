/*
 * Keeps one dictionary from panel name to handle, which showing and closing both use. ShowUIPanel
 * reuses a live panel or loads its prefab, while InvokeShowFunc enters a panel that already
 * exists. A handle whose panel has been destroyed yields null, and each method checks for that
 * before using it.
 */
#include "online_config/OnlineConfigUIManager.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/io/Paths.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "online_config/OnlineConfigManager.h"

namespace varunel::onlineconfig {

namespace {

// Null before a manager exists or when its canvas is missing; callers must cope with both.
GameObject* LibraryCanvas() {
    OnlineConfigManager* manager = OnlineConfigManager::instance;
    return manager != nullptr ? manager->onlineConfigCanvas.Get() : nullptr;
}

// Fills in the first "{0}" only, 3 being its length: "prefabs/online_config/{0}.json" with
// "ListPanel" gives "prefabs/online_config/ListPanel.json". A pattern without it comes back
// unchanged.
std::string Replace0(std::string pattern, const std::string& name) {
    if (const std::size_t at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, name);
    return pattern;
}

}  // namespace

// The fallback for an unregistered class is the compiler's own type name, whose form differs
// between compilers.
std::string OnlineConfigUIManager::PanelName(const OnlineConfigPanelBase& panel) {
    const ComponentType* type = ComponentRegistry::Find(panel);
    return type != nullptr ? type->name : typeid(panel).name();
}

// The callback runs after Show, so it can rely on what Show prepared, such as the list panel's
// entries. When loading fails it is not called.
void OnlineConfigUIManager::ShowUIPanel(const std::string& panelName, const VoidPanelBaseFunc& OnPanelLoaded) {
    if (auto found = panelDict.find(panelName); found != panelDict.end()) {
        if (OnlineConfigPanelBase* panel = found->second.Get()) {
            // With no canvas the panel keeps its present parent.
            if (GameObject* canvas = LibraryCanvas()) panel->gameObject().SetParent(canvas);
            panel->Show();
            if (OnPanelLoaded) OnPanelLoaded(*panel);
            return;
        }
        panelDict.erase(found);  // its screen is gone: load a fresh one
    }
    const std::string path = Replace0(panelPath, panelName);
    std::error_code ec;
    // The error_code form does not throw on a file system error; such a failure is reported like a
    // missing file.
    if (!std::filesystem::is_regular_file(Paths::AssetsPath() / path, ec)) {
        Log::Error(Replace0("无法加载{0}面板，检查panelName的拼写！", panelName));
        return;
    }
    GameObject* canvas = LibraryCanvas();
    GameObject* made = Instantiate(path, canvas);
    if (made == nullptr) return;  // Instantiate logged why
    made->rectTransform().localScale = {1, 1, 1};
    made->rectTransform().SetLocalPosition({0, 0, 0});
    OnlineConfigPanelBase* panel = made->GetComponent<OnlineConfigPanelBase>();
    if (panel == nullptr) {
        Log::Error("面板预制体 " + path + " 上没有面板组件");
        Destroy(made);
        return;
    }
    // Stored only once the component is found, so a failed load leaves no entry and the next call
    // tries again.
    panelDict[panelName] = Handle<OnlineConfigPanelBase>(panel);
    panel->Show();
    if (OnPanelLoaded) OnPanelLoaded(*panel);
}

void OnlineConfigUIManager::InvokeShowFunc(OnlineConfigPanelBase& uiPanel) {
    const std::string name = PanelName(uiPanel);
    auto found = panelDict.find(name);
    // A live entry under this name is kept; only a missing or dead one is replaced. The given
    // panel is shown in either case.
    if (found == panelDict.end() || found->second.Get() == nullptr) panelDict[name] = Handle<OnlineConfigPanelBase>(&uiPanel);
    uiPanel.Show();
}

void OnlineConfigUIManager::CloseUIPanelByName(const std::string& panelName) {
    auto found = panelDict.find(panelName);
    // An unknown name and a destroyed panel both end as null and share the error below. A panel
    // that is merely hidden passes.
    OnlineConfigPanelBase* panel = found != panelDict.end() ? found->second.Get() : nullptr;
    if (panel == nullptr) {
        Log::Error("关闭了一个还没有打开的面板！面板名为：" + panelName);
        return;
    }
    panel->Close();
}

}  // namespace varunel::onlineconfig
