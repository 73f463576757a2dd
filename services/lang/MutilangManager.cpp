#include "services/lang/MutilangManager.h"

#include "engine/base/Log.h"
#include "save/SettingData.h"
#include "services/GameHost.h"
#include "services/lang/LangFormat.h"
#include "services/lang/LangTable.h"

namespace varunel {

std::string MutilangManager::GetMuti(const std::string& key, const std::vector<std::string>& args) {
    if (!LangConfigDic) Init();
    if (const std::string* text = LangConfigDic->Find(key)) {
        if (args.empty()) return *text;
        return FormatLangText(*text, args, key);
    }
    Log::Info("<color=#8A2BE2>不存在的key" + key + "</color>");
    return key;
}

void MutilangManager::Init() {
    GameHost* host = GameHost::Current();
    if (host == nullptr) {
        Log::Error("MutilangManager: no game is running to give the language table; every text shows its key");
        LangConfigDic.emplace();
        return;
    }
    const std::string language = host->GetSettingData().language;
    LangConfigDic = ReadLangTable(host->LanguageTableText(), language, "language table (\"" + language + "\")");
}

void MutilangManager::ClearCache() { LangConfigDic.reset(); }

}  // namespace varunel
