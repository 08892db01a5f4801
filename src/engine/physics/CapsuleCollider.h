#pragma once
// Capsule collider: centre, radius, end-to-end height and axis (0 X, 1 Y, 2 Z)
// in the object's local frame. A height below twice the radius gives a sphere.

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/Collider.h"

namespace engine {

class TypeRegistry;

class CapsuleCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<CapsuleCollider>& type);
  const Vector3& GetCenter() const { return center_; }
  void SetCenter(const Vector3& center);
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  float GetHeight() const { return height_; }
  void SetHeight(float height);
  int GetDirection() const { return direction_; }
  // Values outside 0..2 are refused with a warning.
  void SetDirection(int direction);

  void DescribeShape(detail::ShapeDesc& desc) const override;

 private:
  Vector3 center_ = Vector3::zero;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
