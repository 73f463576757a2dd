/*
 * Points a shared life token at the object until destruction.
 */
#include "engine/core/Object.h"

namespace varunel {

Object::Object() : life_(std::make_shared<detail::LifeToken>()) { life_->target = this; }

Object::~Object() { life_->target = nullptr; }

}  // namespace varunel
