/*
 * Holds a body's motion state and buffers what the physics step will consume. AddForce gathers
 * force that TakePendingForce hands over once, and on a kinematic body MovePosition and
 * MoveRotation park a pose until ApplyPendingMove writes it to the transform. OnEnable joins the
 * current world's PhysicsWorld and OnDisable leaves it; while world_ is set, changes of mass or
 * kinematic state are reported there.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetMass(float mass) {
  // Written as a negated comparison so that NaN is refused too; a plain mass <= 0 test would let
  // it through.
  if (!(mass > 0.0f)) {
    Log::Warning("Rigidbody on '{}': mass {} must be above zero; kept {}", GetGameObject().GetName(), mass, mass_);
    return;
  }
  mass_ = mass;
  if (world_) world_->BodiesChanged(GetGameObject());
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (world_) world_->BodiesChanged(GetGameObject());
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Clears the three rotation bits and keeps the position bits: FreezeAll is 63, and 63 & ~56
  // leaves 7, FreezePosition.
  const auto rest = static_cast<uint8_t>(static_cast<uint8_t>(constraints_) &
                                         ~static_cast<uint8_t>(RigidbodyConstraints::FreezeRotation));
  constraints_ = static_cast<RigidbodyConstraints>(rest) |
                 (freeze ? RigidbodyConstraints::FreezeRotation : RigidbodyConstraints::None);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      // Stored as a force, using the mass at the time of the call: 3 on a body of mass 2 adds 6.
      pendingForce_ += force * mass_;
      break;
    case ForceMode::Impulse:
      // SetMass keeps mass_ above zero and scene data has a floor of 1e-7, so this does not divide
      // by zero.
      velocity_ += force / mass_;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      break;
  }
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (isKinematic_) {
    pendingPosition_ = position;
    hasPendingPosition_ = true;
  } else {
    GetTransform().SetPosition(position);
  }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (isKinematic_) {
    pendingRotation_ = rotation;
    hasPendingRotation_ = true;
  } else {
    GetTransform().SetRotation(rotation);
  }
}

Vector3 Rigidbody::TakePendingForce() {
  const Vector3 force = pendingForce_;
  pendingForce_ = Vector3::zero;
  return force;
}

void Rigidbody::ApplyPendingMove() {
  if (hasPendingPosition_) GetTransform().SetPosition(pendingPosition_);
  if (hasPendingRotation_) GetTransform().SetRotation(pendingRotation_);
  hasPendingPosition_ = hasPendingRotation_ = false;
}

void Rigidbody::OnEnable() {
  // Without a current world the body stays detached: world_ remains null and the setters only
  // store their values.
  if (World* world = World::CurrentOrNull()) {
    world_ = &world->GetOrAddSystem<PhysicsSystem>().Internal();
    world_->AddBody(*this);
  }
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
  world_ = nullptr;
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
  // SetMass logs through the object, which a component being read does not have yet.
  type.Field("mass", &Rigidbody::mass_)
      .AtLeast(1e-7, OutOfRange::Refuse)
      .Property("drag", &Rigidbody::GetDrag, &Rigidbody::SetDrag)
      .Property("angularDrag", &Rigidbody::GetAngularDrag, &Rigidbody::SetAngularDrag)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Property("freezeRotation", &Rigidbody::GetFreezeRotation, &Rigidbody::SetFreezeRotation);
}

}  // namespace engine
