/*
 * Leads from a hit or contact record to the transform, object or body of the collider it names,
 * giving null when there is no collider.
 */
#include "engine/physics/PhysicsRecords.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The handle is read once into a local, so the pointer tested is also the pointer used.
Transform* RaycastHit::GetTransform() const {
  Collider* c = collider.Get();
  return c ? &c->GetTransform() : nullptr;
}
GameObject* RaycastHit::GetGameObject() const {
  Collider* c = collider.Get();
  return c ? &c->GetGameObject() : nullptr;
}
Rigidbody* RaycastHit::GetRigidbody() const {
  Collider* c = collider.Get();
  return c ? c->GetAttachedRigidbody() : nullptr;
}

// The field is a raw pointer here, so the null test covers only an unset field and cannot notice a
// collider that has been destroyed.
GameObject* Collision::GetGameObject() const { return collider ? &collider->GetGameObject() : nullptr; }
Transform* Collision::GetTransform() const { return collider ? &collider->GetTransform() : nullptr; }
Rigidbody* Collision::GetRigidbody() const { return collider ? collider->GetAttachedRigidbody() : nullptr; }

GameObject* ControllerColliderHit::GetGameObject() const { return collider ? &collider->GetGameObject() : nullptr; }
Transform* ControllerColliderHit::GetTransform() const { return collider ? &collider->GetTransform() : nullptr; }

}  // namespace engine
