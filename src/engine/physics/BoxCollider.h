#pragma once
// Oriented box collider: centre and size in the object's local frame, scaled by the transform.

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/Collider.h"

namespace engine {

class TypeRegistry;

class BoxCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<BoxCollider>& type);
  const Vector3& GetCenter() const { return center_; }
  void SetCenter(const Vector3& center);
  const Vector3& GetSize() const { return size_; }
  // Negative components count as their absolute value.
  void SetSize(const Vector3& size);

  void DescribeShape(detail::ShapeDesc& desc) const override;

 private:
  Vector3 center_ = Vector3::zero;
  Vector3 size_ = Vector3::one;
};

}  // namespace engine
