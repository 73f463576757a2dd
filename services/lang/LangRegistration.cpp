/*
 * Binds each field name used in scene files to the member it fills; renaming a string here breaks
 * scenes that use it.
 */
#include "services/lang/LangRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "services/lang/MutilangText.h"

namespace varunel {

void RegisterLangComponents() {
    ComponentRegistry::Register<MutilangText>("MutilangText")
        .Field("Text", &MutilangText::Text)
        .Field("tmp", &MutilangText::tmp)
        .Field("Key", &MutilangText::Key)
        .Field("args", &MutilangText::args);
}

}  // namespace varunel
