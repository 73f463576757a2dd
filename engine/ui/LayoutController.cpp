/*
 * Keeps each controller listed with the engine's rebuilder from construction to destruction; in a
 * world without an engine `rebuilder_` stays null and dirty requests do nothing.
 */
#include "engine/ui/LayoutController.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutRebuilder.h"

namespace varunel {

LayoutController::LayoutController() {
    if (Engine* engine = gameObject().world().engine()) {
        rebuilder_ = &engine->GetSystem<LayoutRebuilder>();
        rebuilder_->Add(*this);
    }
}

LayoutController::~LayoutController() {
    if (rebuilder_ != nullptr) rebuilder_->Remove(*this);
}

void LayoutController::SetLayoutDirty() {
    if (rebuilder_ != nullptr) rebuilder_->MarkDirty(*this);
}

}  // namespace varunel
