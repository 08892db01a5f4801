#pragma once
// A rigid body for the colliders on its object. Dynamic bodies (not
// kinematic) are simulated by the physics step: gravity, forces, contacts
// with everything solid. Kinematic bodies move only when told (transform or
// MovePosition) and make their colliders report collision messages.
// A dynamic body uses the first enabled collider of its object as its shape.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsRecords.h"

namespace engine {

class TypeRegistry;

class PhysicsWorld;

class Rigidbody final : public Component {
 public:
  static void Describe(TypeBuilder<Rigidbody>& type);
  float GetMass() const { return mass_; }
  // Values at or below zero are refused with a warning.
  void SetMass(float mass);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool GetUseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
  float GetDrag() const { return drag_; }
  void SetDrag(float drag) { drag_ = drag < 0.0f ? 0.0f : drag; }
  float GetAngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) { angularDrag_ = drag < 0.0f ? 0.0f : drag; }

  const Vector3& GetVelocity() const { return velocity_; }
  void SetVelocity(const Vector3& velocity) { velocity_ = velocity; }
  const Vector3& GetAngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& velocity) { angularVelocity_ = velocity; }

  // Force and Acceleration act over the next step; Impulse and VelocityChange
  // change the velocity at once. Ignored on kinematic bodies.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // Moves the body to a pose at the next step (kinematic) or now (dynamic).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // Velocity before the last step's contacts were solved: what collision
  // messages report as the impact velocity.
  const Vector3& GetVelocityBeforeStep() const { return velocityBeforeStep_; }
  // Internal: force accumulated for the next step (cleared by the step).
  Vector3 TakePendingForce();
  bool HasPendingMove() const { return hasPendingPosition_ || hasPendingRotation_; }
  void ApplyPendingMove();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  Vector3 pendingForce_;
  Vector3 velocityBeforeStep_;
  Vector3 pendingPosition_;
  Quaternion pendingRotation_;
  bool hasPendingPosition_ = false;
  bool hasPendingRotation_ = false;
};

}  // namespace engine
