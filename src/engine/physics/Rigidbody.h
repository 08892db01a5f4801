#pragma once
// A rigid body for the colliders on its object. Dynamic bodies (not
// kinematic) are simulated by the physics step: gravity, forces, contacts
// with everything solid. Kinematic bodies move only when told (transform or
// MovePosition) and make their colliders report collision messages.
// A dynamic body uses the first enabled collider of its object as its shape.
// Constraints freeze world axes of its motion: the step neither moves nor
// turns it along them (contacts included), while poses the game sets on its
// transform still apply.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsRecords.h"

namespace engine {

class TypeRegistry;

enum class RigidbodyConstraints : uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
  FreezePosition = 7,
  FreezeRotation = 56,
  FreezeAll = 63,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints flags, RigidbodyConstraints bit) {
  return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(bit)) == static_cast<uint8_t>(bit);
}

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

  RigidbodyConstraints GetConstraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints) { constraints_ = constraints; }
  // All three rotation axes at once (scene data: "freezeRotation").
  bool GetFreezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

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
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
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
