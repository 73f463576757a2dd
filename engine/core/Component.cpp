/*
 * Binds a component to its object through a per-thread slot, which must be filled before
 * construction; the base constructor reads and empties it, so the derived constructor already has
 * its owner.
 */
#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace varunel {

namespace detail {
GameObject*& ComponentOwnerInConstruction() {
    thread_local GameObject* owner = nullptr;
    return owner;
}
}  // namespace detail

Component::Component() : gameObject_(detail::ComponentOwnerInConstruction()) {
    detail::ComponentOwnerInConstruction() = nullptr;  // a component member of this one gets no owner by mistake
    if (gameObject_ == nullptr) Log::Assertion("A component was constructed outside GameObject::AddComponent");
}

Component::~Component() = default;

RectTransform& Component::rectTransform() const { return gameObject_->rectTransform(); }

const std::string& Component::name() const { return gameObject_->name(); }

// typeid gives the dynamic type, so during base construction or destruction it names only the part
// that exists then.
std::string Component::typeName() const { return ReadableTypeName(typeid(*this)); }

bool Component::IsDestroying() const { return destroyRequested_ || gameObject_->IsDestroying(); }

}  // namespace varunel
