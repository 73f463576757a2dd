#pragma once
// The game's localised texts. The table comes from the running game (GameHost::LanguageTableText) in the
// settings' language, loaded on the first lookup once the game has read its settings, and kept for the run.
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "services/lang/LangDictionary.h"

namespace varunel {

class MutilangManager {
public:
    // The text of `key` in the current language; with one or more `args` its "{0}", "{1}"... are filled,
    // with none it is returned as stored (braces untouched). A missing key logs one line and returns `key`,
    // so a label never goes blank.
    static std::string GetMuti(const std::string& key, const std::vector<std::string>& args = {});

    // (Re)builds the table now from the host's table text and language; GetMuti calls it when needed.
    // Without a host it logs an error and leaves no table, so the next lookup tries again.
    static void Init();

    // Forgets the table; the next lookup reads it again, in the language set by then. The game never calls
    // it during a run, so a language change waits for the next start.
    static void ClearCache();

    // Key to text of the current language; absent before the first lookup after the game has read its
    // settings, and after ClearCache.
    static inline std::optional<LangDictionary> LangConfigDic;
};

}  // namespace varunel
