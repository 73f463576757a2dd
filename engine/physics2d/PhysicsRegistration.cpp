/*
 * Registers the collider shapes and the kinematic body with ComponentRegistry under the names and
 * fields a scene file uses, the shapes through one helper that adds their common fields first.
 */
#include "engine/physics2d/PhysicsRegistration.h"

#include "engine/physics2d/KinematicBody2D.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace varunel {
namespace {

// Returns the field list of C itself, so a caller can chain the shape's own fields after the two
// inherited from Collider2D.
template <class C>
Fields<C>& RegisterCollider(const char* name) {
    return ComponentRegistry::Register<C>(name).Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger);
}

}  // namespace

void RegisterPhysicsComponents() {
    RegisterCollider<BoxCollider2D>("BoxCollider2D").Field("size", &BoxCollider2D::size);
    RegisterCollider<CircleCollider2D>("CircleCollider2D").Field("radius", &CircleCollider2D::radius);
    RegisterCollider<CapsuleCollider2D>("CapsuleCollider2D")
        .Field("size", &CapsuleCollider2D::size)
        .Field("direction", &CapsuleCollider2D::direction);
    RegisterCollider<EdgeCollider2D>("EdgeCollider2D")
        .Field("points", &EdgeCollider2D::points)
        .Field("edgeRadius", &EdgeCollider2D::edgeRadius);
    ComponentRegistry::Register<KinematicBody2D>("KinematicBody2D").Field("velocity", &KinematicBody2D::velocity);
}

}  // namespace varunel
