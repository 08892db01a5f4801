/*
 * Stores a sphere's centre and radius, reports each change through ShapeChanged, and fills a
 * ShapeDesc in local units, leaving the scale to whoever builds the shape.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/internal/ShapeDesc.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  // Zero comes first so that a NaN radius also becomes zero.
  radius_ = std::max(0.0f, radius);
  ShapeChanged();
}

void SphereCollider::DescribeShape(detail::ShapeDesc& desc) const {
  desc.kind = detail::DescKind::Sphere;
  desc.center = center_;
  desc.radius = radius_;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
  type.Base<Collider>()
      .Field("center", &SphereCollider::center_)
      .Property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);
}

}  // namespace engine
