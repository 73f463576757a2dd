/*
 * Looks up the event system once at construction and uses it on disable to release the widget's
 * presses.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadingGroup.h"

namespace varunel {

Selectable::Selectable() {
    // Without an engine events_ stays null, which OnDisable checks for.
    if (Engine* engine = gameObject().world().engine()) events_ = &engine->GetSystem<EventSystem>();
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !IsDestroying() && FadingGroup::IsInteractable(gameObject());
}

void Selectable::OnDisable() {
    if (events_ != nullptr) events_->ReleasePresses(*this);
    pressCount_ = 0;
}

}  // namespace varunel
