#pragma once
// Capsule collider: the capsule of CapsuleShapedCollider along an axis of the
// object (0 X, 1 Y, 2 Z), turning with it.

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/CapsuleShapedCollider.h"

namespace engine {

class TypeRegistry;

class CapsuleCollider final : public CapsuleShapedCollider {
 public:
  static void Describe(TypeBuilder<CapsuleCollider>& type);
  int GetDirection() const { return direction_; }
  // Values outside 0..2 are refused with a warning.
  void SetDirection(int direction);

  void DescribeShape(detail::ShapeDesc& desc) const override;

 private:
  int direction_ = 1;
};

}  // namespace engine
