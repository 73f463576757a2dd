#pragma once
// Hands the start of a trigger contact of its object's colliders to game code: a mini-game puts one on a
// falling item or a basket and subscribes to onContact instead of deriving a listener of its own.

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/physics2d/TriggerListener2D.h"

namespace varunel {

class ContactRelay : public Behaviour, public TriggerListener2D {
public:
    // The other collider, when a contact begins.
    Callback<Collider2D&> onContact;

    void OnTriggerEnter2D(Collider2D& other) override { onContact.Invoke(other); }
};

}  // namespace varunel
