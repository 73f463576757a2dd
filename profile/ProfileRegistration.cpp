/*
 * Binds scene-file names to the card and creation panel classes and to their member pointers, so
 * that a scene can create these components and fill in their fields. The strings are the contract
 * with the scene files: renaming one means changing the scenes that use it, while renaming a C++
 * member only needs the pointer changed.
 */
#include "profile/ProfileRegistration.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "profile/CreatActor.h"
#include "profile/IDCard.h"

namespace varunel {

void RegisterProfileComponents() {
    // subjects is listed although OnAddSubject also writes it, so a scene can supply its starting
    // entries.
    ComponentRegistry::Register<IDCard>("IDCard")
        .Field("nameText", &IDCard::nameText)
        .Field("childMode", &IDCard::childMode)
        .Field("slotParentTrans", &IDCard::slotParentTrans)
        .Field("subjectSps", &IDCard::subjectSps)
        .Field("subjects", &IDCard::subjects);
    // Only scene wiring is listed; run-time state such as message, callBack and selectedLevelNames
    // is left out.
    ComponentRegistry::Register<CreatActor>("CreatActor")
        .Field("idCard", &CreatActor::idCard)
        .Field("setNameObject", &CreatActor::setNameObject)
        .Field("setWenliObject", &CreatActor::setWenliObject)
        .Field("audio", &CreatActor::audio)
        .Field("selectChild", &CreatActor::selectChild)
        .Field("notselectChild", &CreatActor::notselectChild)
        .Field("childModeToggle", &CreatActor::childModeToggle)
        .Field("tog_Subjects", &CreatActor::tog_Subjects)
        .Field("nameField", &CreatActor::nameField)
        .Field("randomName", &CreatActor::randomName)
        .Field("anim", &CreatActor::anim)
        .Field("randomButton", &CreatActor::randomButton)
        .Field("confirmNameButton", &CreatActor::confirmNameButton)
        .Field("confirmSubjectButton", &CreatActor::confirmSubjectButton);
}

}  // namespace varunel
