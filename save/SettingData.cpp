/*
 * Stores the whole record through SaveManager, which writes it at once.
 */
#include "save/SettingData.h"

#include "save/SaveManager.h"

namespace varunel {

void SettingData::Save() const { SaveManager::SaveObject(saveFile, saveKey, *this); }

}  // namespace varunel
