/*
 * Binds the verification window's type and its handles to text names, so a prefab can create the
 * component and fill them. The names must match those the prefab uses.
 */
#include "platform/anti/local/LocalAntiRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "platform/anti/local/LocalVerifyWindow.h"

namespace varunel {

void RegisterLocalAntiComponents() {
    ComponentRegistry::Register<LocalVerifyWindow>("LocalVerifyWindow")
        .Field("nameField", &LocalVerifyWindow::nameField)
        .Field("idField", &LocalVerifyWindow::idField)
        .Field("hint", &LocalVerifyWindow::hint)
        .Field("submitButton", &LocalVerifyWindow::submitButton)
        .Field("closeButton", &LocalVerifyWindow::closeButton);
}

}  // namespace varunel
