#pragma once
// Axis-aligned bounding box stored as centre and half-size.

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  // Half the size on each axis; kept non-negative by the helpers below.
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& centerIn, const Vector3& size) : center(centerIn), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetSize(const Vector3& size) { extents = size * 0.5f; }
  void SetMinMax(const Vector3& minPoint, const Vector3& maxPoint);

  // Faces count as inside.
  bool Contains(const Vector3& point) const;
  // `point` itself when inside, otherwise the nearest point on the surface.
  Vector3 ClosestPoint(const Vector3& point) const;
  // Squared distance from `point` to the box; 0 inside.
  float SqrDistance(const Vector3& point) const;
  // Grows to include the point / the other box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // Grows the size (not the extents) by `amount` on every axis.
  void Expand(float amount);
  void Expand(const Vector3& amount);
  // Touching faces count as intersecting.
  bool Intersects(const Bounds& other) const;
  // Slab test. `distance` is along the ray to the entry point, or 0 when the
  // ray starts inside the box.
  bool IntersectRay(const Ray& ray) const;
  bool IntersectRay(const Ray& ray, float& distance) const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace engine
