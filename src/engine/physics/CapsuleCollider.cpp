/*
 * Adds a choice of axis to the shared capsule: the base fills in kind and measures, and the
 * direction is written on top.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/internal/ShapeDesc.h"

namespace engine {

void CapsuleCollider::SetDirection(int direction) {
  // A refused value leaves axis and registered shape alone: with direction_ at 1, passing 3 logs
  // and returns before ShapeChanged.
  if (direction < 0 || direction > 2) {
    Log::Warning("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; kept {}", GetGameObject().GetName(),
                 direction, direction_);
    return;
  }
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider::DescribeShape(detail::ShapeDesc& desc) const {
  // The base call does not set an axis, so direction must be written here too.
  DescribeCapsule(desc);
  desc.direction = direction_;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
  type.Base<Collider>()
      .Field("center", &CapsuleCollider::center_)
      .Property("radius", &CapsuleCollider::GetRadius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::GetHeight, &CapsuleCollider::SetHeight)
      // Its setter logs through the object, which a component being read does not have yet.
      .Field("direction", &CapsuleCollider::direction_)
      .Range(0, 2, OutOfRange::Refuse);
}

}  // namespace engine
