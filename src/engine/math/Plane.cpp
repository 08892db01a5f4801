/*
 * Builds planes and intersects rays with them; distance is computed from normal, so normal must
 * stay declared first.
 */
#include "engine/math/Plane.h"

namespace engine {

Plane::Plane(const Vector3& normalIn, const Vector3& point)
    : normal(normalIn.Normalized()), distance(-Vector3::Dot(normal, point)) {}

Plane::Plane(const Vector3& normalIn, float d) : normal(normalIn.Normalized()), distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = Vector3::Dot(ray.direction, normal);
  // Solves Dot(normal, origin + t * direction) + distance = 0: from height 5 straight down onto
  // the ground, t = -5 / -1 = 5.
  const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
  if (Mathf::Approximately(along, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  enter = toPlane / along;
  return enter > 0.0f;
}

}  // namespace engine
