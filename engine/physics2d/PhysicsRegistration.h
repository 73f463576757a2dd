#pragma once
// Makes the collider shapes and the kinematic body nameable in scene files: "BoxCollider2D" (size),
// "CircleCollider2D" (radius), "CapsuleCollider2D" (size, direction), "EdgeCollider2D" (points,
// edgeRadius), each with offset and isTrigger, and "KinematicBody2D" (velocity).

namespace varunel {

void RegisterPhysicsComponents();

}  // namespace varunel
