/*
 * Holds a box's centre and size in local space and copies them into a ShapeDesc on request; both
 * setters end in ShapeChanged, so a registered shape follows.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/internal/ShapeDesc.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  // A size of (2, -3, 1) is stored as (2, 3, 1).
  size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  ShapeChanged();
}

void BoxCollider::DescribeShape(detail::ShapeDesc& desc) const {
  desc.kind = detail::DescKind::Box;
  desc.center = center_;
  desc.size = size_;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
  type.Base<Collider>()
      .Field("center", &BoxCollider::center_)
      .Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
}

}  // namespace engine
