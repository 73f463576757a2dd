/*
 * Registers LocalVideoOverlay under the name that prefabs use and binds field names to its
 * members. The strings must match the prefab data, so renaming one means changing the data with
 * it.
 */
#include "platform/ad/local/LocalAdRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "platform/ad/local/LocalVideoOverlay.h"

namespace varunel {

void RegisterLocalAdComponents() {
    // The play state, such as the length and the callbacks, is not bound here because Play sets it
    // for each showing.
    ComponentRegistry::Register<LocalVideoOverlay>("LocalVideoOverlay")
        .Field("countdown", &LocalVideoOverlay::countdown)
        .Field("tip", &LocalVideoOverlay::tip)
        .Field("kind", &LocalVideoOverlay::kind)
        .Field("closeButton", &LocalVideoOverlay::closeButton)
        .Field("parade", &LocalVideoOverlay::parade)
        .Field("progress", &LocalVideoOverlay::progress)
        .Field("tips", &LocalVideoOverlay::tips)
        .Field("paradeSpeed", &LocalVideoOverlay::paradeSpeed);
}

}  // namespace varunel
