/*
 * Forwards each call to the preference store. A missing key loads as empty text, which the save
 * manager skips as an absent copy instead of counting it as unreadable.
 */
#include "save/PreferenceSaveMethod.h"

#include "engine/base/Log.h"
#include "engine/io/Preferences.h"

namespace varunel {

void PreferenceSaveMethod::Save(std::string file, std::string value) { Preferences::SetString(file, value); }

std::string PreferenceSaveMethod::Load(const std::string& file) {
    return Preferences::HasKey(file) ? Preferences::GetString(file) : std::string();
}

void PreferenceSaveMethod::Delete(const std::string& file) {
    if (!Preferences::HasKey(file)) {
        Log::Info(file + "文件不存在");
        return;
    }
    Preferences::DeleteKey(file);
}

}  // namespace varunel
