#pragma once
// Sphere collider: centre in the object's local frame; the radius grows with
// the largest axis of the object's scale.

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/Collider.h"

namespace engine {

class TypeRegistry;

class SphereCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<SphereCollider>& type);
  const Vector3& GetCenter() const { return center_; }
  void SetCenter(const Vector3& center);
  float GetRadius() const { return radius_; }
  // Negative radii count as zero.
  void SetRadius(float radius);

  void DescribeShape(detail::ShapeDesc& desc) const override;

 private:
  Vector3 center_ = Vector3::zero;
  float radius_ = 0.5f;
};

}  // namespace engine
