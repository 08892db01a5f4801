/*
 * Implements containment, distance, growth and ray queries on a box stored as centre and
 * half-size. The queries work on corners derived from that pair; Encapsulate merges corners and
 * converts them back through SetMinMax, while Expand changes the extents and leaves the centre in
 * place.
 */
#include "engine/math/Bounds.h"

#include <utility>

namespace engine {

void Bounds::SetMinMax(const Vector3& minPoint, const Vector3& maxPoint) {
  extents = (maxPoint - minPoint) * 0.5f;
  center = minPoint + extents;
}

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

// The current box is always part of the result, so a box meant to fit a set of points must start
// at one of them.
void Bounds::Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

// Half goes to each side: an amount of 2 adds 1 to each extent.
void Bounds::Expand(float amount) { extents += Vector3::one * (amount * 0.5f); }

void Bounds::Expand(const Vector3& amount) { extents += amount * 0.5f; }

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 aLo = min(), aHi = max(), bLo = other.min(), bHi = other.max();
  return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z && aHi.z >= bLo.z;
}

bool Bounds::IntersectRay(const Ray& ray) const {
  float distance = 0.0f;
  return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  // tNear is the latest entry and tFar the earliest exit over the slabs so far. For a box from -1
  // to 1, a ray from x = -3 along +x enters at 2 and leaves at 4.
  float tNear = -Mathf::Infinity;
  float tFar = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis];
    const float d = ray.direction[axis];
    if (Mathf::Abs(d) < 1e-12f) {
      // Parallel to this slab: either always inside it or never.
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o) / d;
    float t1 = (hi[axis] - o) / d;
    // A negative direction meets the high face first.
    if (t0 > t1) std::swap(t0, t1);
    tNear = Mathf::Max(tNear, t0);
    tFar = Mathf::Min(tFar, t1);
    if (tNear > tFar) return false;
  }
  // The whole box lies behind the origin; distance is written only on a hit.
  if (tFar < 0.0f) return false;
  distance = Mathf::Max(tNear, 0.0f);
  return true;
}

}  // namespace engine
