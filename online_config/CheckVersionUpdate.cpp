#include "online_config/CheckVersionUpdate.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/platform/Platform.h"
#include "online_config/CheckVersionUpdatePanel.h"
#include "online_config/DocumentValue.h"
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
    OnlineVersionInfos = OnlineVersionInfo{};
    Log::Info(OnlineVersionData);
    const std::string where = "版本文档";
    std::string error;
    const std::optional<Json> doc = ParseJson(OnlineVersionData, &error);
    if (!doc || !doc->is_object()) {
        Log::Error(where + "不是 JSON 对象" + (error.empty() ? "" : "：" + error));
        return false;
    }
    OnlineVersionInfo& info = OnlineVersionInfos;
    auto readTexts = [&](const char* member, OrderedDict<std::string>& into) {
        ForEachText(MemberObject(*doc, member, where), where + " → \"" + member + "\"",
                    [&](const std::string& name, std::string text) { into.Set(name, std::move(text)); });
    };
    try {
        readTexts("最新版本", info.latestVersionDict);
        readTexts("最小版本", info.minimumVersionDict);
        const std::string updateWhere = where + " → \"更新内容\"";
        for (const auto& [language, texts] : MemberObject(*doc, "更新内容", where).items()) {
            OrderedDict<std::string>& perLanguage = info.updateDict.Set(language, {});
            if (!texts.is_object())
                throw DocumentError(updateWhere + " → \"" + language + "\" is " + JsonKindName(texts) + ", not an object");
            ForEachText(texts, updateWhere + " → \"" + language + "\"",
                        [&](const std::string& version, std::string text) { perLanguage.Set(version, std::move(text)); });
        }
        readTexts("更新路径", info.updatePathDict);
        readTexts("自定义参数", info.customedParamDict);
    } catch (const DocumentError& e) {
        Log::Error(e.what());
        return false;
    }
    return true;
}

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
    for (const auto& [version, text] : *texts) {
        const std::optional<int> number = Expand::StringToNumberVersion(version);
        if (number && *number > localVersion) all += text + "\n";
    }
    if (!all.empty()) all.pop_back();
    return all;
}

}  // namespace varunel::onlineconfig
