#pragma once
// A capsule that walks: Move(displacement) slides it along what it touches,
// climbs steps up to stepOffset, walks slopes up to slopeLimit and stops
// against steeper ones. It keeps skinWidth of air between itself and
// surfaces. The capsule stays upright whatever the object's rotation.
//
// It blocks other controllers and is itself a collider for triggers and
// queries; it is never a trigger. It collides with static and kinematic
// colliders and with other controllers; triggers do not block it.
// A disabled controller neither moves nor blocks. Setting the transform's
// position teleports it (the next Move starts there).

#include <vector>

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/CapsuleShapedCollider.h"
#include "engine/physics/PhysicsRecords.h"

namespace engine {

class TypeRegistry;

class CharacterController final : public CapsuleShapedCollider {
 public:
  static void Describe(TypeBuilder<CharacterController>& type);
  CollisionFlags Move(const Vector3& motion);

  bool IsGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
  CollisionFlags GetCollisionFlags() const { return collisionFlags_; }
  // Actual displacement of the last Move divided by the frame's delta time.
  const Vector3& GetVelocity() const { return velocity_; }

  float GetStepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset);
  float GetSlopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees);
  float GetSkinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width);
  float GetMinMoveDistance() const { return minMoveDistance_; }
  void SetMinMoveDistance(float distance);
  // When false other controllers pass through this one (it still collides itself).
  bool GetDetectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool detect) { detectCollisions_ = detect; }

  void DescribeShape(detail::ShapeDesc& desc) const override;

 private:
  struct Pass;
  Vector3 SlidePass(Pass& pass, const Vector3& motion, int iterations, bool downPass, CollisionFlags& flags);
  void Depenetrate(Pass& pass);

  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45.0f;
  float skinWidth_ = 0.08f;
  float minMoveDistance_ = 0.001f;
  bool detectCollisions_ = true;
  CollisionFlags collisionFlags_ = CollisionFlags::None;
  Vector3 velocity_;
  std::vector<int> blockers_;
  std::vector<ControllerColliderHit> hits_;
};

}  // namespace engine
