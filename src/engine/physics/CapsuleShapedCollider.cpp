/*
 * Keeps the measures shared by the capsule-shaped colliders and reports each change through
 * ShapeChanged.
 */
#include "engine/physics/CapsuleShapedCollider.h"

#include <algorithm>

#include "engine/physics/internal/ShapeDesc.h"

namespace engine {

void CapsuleShapedCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleShapedCollider::SetRadius(float radius) {
  // With 0 as the first argument, std::max gives 0 for -0.5 and also for NaN.
  radius_ = std::max(0.0f, radius);
  ShapeChanged();
}

void CapsuleShapedCollider::SetHeight(float height) {
  height_ = std::max(0.0f, height);
  ShapeChanged();
}

void CapsuleShapedCollider::DescribeCapsule(detail::ShapeDesc& desc) const {
  desc.kind = detail::DescKind::Capsule;
  desc.center = center_;
  desc.radius = radius_;
  desc.height = height_;
}

}  // namespace engine
