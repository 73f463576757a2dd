#include "services/lang/MutilangManager.h"

#include "engine/base/Log.h"
#include "save/SettingData.h"
#include "services/GameHost.h"
#include "services/lang/LangFormat.h"
#include "services/lang/LangTable.h"

namespace varunel {

namespace {

// The running game's table in its settings' language; nothing, after an error line, without a running game.
std::optional<LangDictionary> ReadHostTable() {
    GameHost* host = GameHost::Current();
    if (host == nullptr) {
        Log::Error("MutilangManager: no game is running to give the language table; the text shows its key");
        return std::nullopt;
    }
    const std::string language = host->GetSettingData().language;
    return ReadLangTable(host->LanguageTableText(), language, "language table (\"" + language + "\")");
}

}  // namespace

std::string MutilangManager::GetMuti(const std::string& key, const std::vector<std::string>& args) {
    // The table is kept only once the game has read its settings. A lookup before that (a label created ahead
    // of the game manager) reads it for itself, so the run never keeps an empty table or one of the default
    // language.
    std::optional<LangDictionary> early;
    if (!LangConfigDic) {
        const GameHost* host = GameHost::Current();
        if (host != nullptr && host->SettingsRead())
            Init();
        else
            early = ReadHostTable();
    }
    const LangDictionary* table = LangConfigDic ? &*LangConfigDic : early ? &*early : nullptr;
    if (table == nullptr) return key;
    if (const std::string* text = table->Find(key)) {
        if (args.empty()) return *text;
        return FormatLangText(*text, args, key);
    }
    Log::Info("<color=#8A2BE2>不存在的key" + key + "</color>");
    return key;
}

void MutilangManager::Init() { LangConfigDic = ReadHostTable(); }

void MutilangManager::ClearCache() { LangConfigDic.reset(); }

}  // namespace varunel
