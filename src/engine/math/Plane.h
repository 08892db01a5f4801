#pragma once
// Infinite plane: the points p with Dot(normal, p) + distance == 0.

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
  Vector3 normal = Vector3::up;
  float distance = 0.0f;

  constexpr Plane() = default;
  // Through `point`, facing `normalIn` (normalised here).
  Plane(const Vector3& normalIn, const Vector3& point);
  // Facing `normalIn` (normalised here), `d` as the signed offset term.
  Plane(const Vector3& normalIn, float d);
  // Through three points; the normal is Normalize(Cross(b - a, c - a)).
  // Collinear points give a zero normal.
  Plane(const Vector3& a, const Vector3& b, const Vector3& c);

  // Signed: positive on the side the normal points to.
  constexpr float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
  constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
  constexpr bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
  constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const {
    return point - normal * GetDistanceToPoint(point);
  }
  constexpr Plane Flipped() const { return Plane{-normal, -distance, 0}; }
  void Flip() { *this = Flipped(); }

  // True when the ray hits the plane ahead of its origin; `enter` is the
  // distance along the ray. A parallel ray gives false with enter = 0. A plane
  // behind the ray gives false with the (negative) distance in `enter`.
  bool Raycast(const Ray& ray, float& enter) const;

 private:
  // Raw constructor for already-normalised data.
  constexpr Plane(const Vector3& n, float d, int) : normal(n), distance(d) {}
};

}  // namespace engine
