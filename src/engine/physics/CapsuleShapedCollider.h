#pragma once
// What the capsule collider and the character controller share: a capsule of
// centre, radius and end-to-end height in the object's local frame (a height
// below twice the radius gives a sphere). Lengths below 0 are taken as 0. Each
// kind lists these fields in its own Describe and says how its capsule stands.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleShapedCollider : public Collider {
 public:
  const Vector3& GetCenter() const { return center_; }
  void SetCenter(const Vector3& center);
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  float GetHeight() const { return height_; }
  void SetHeight(float height);

 protected:
  // Fills the capsule's kind and measures; the axis is the caller's.
  void DescribeCapsule(detail::ShapeDesc& desc) const;

  Vector3 center_ = Vector3::zero;
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace engine
