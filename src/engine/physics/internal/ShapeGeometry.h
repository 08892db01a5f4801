#pragma once
// Closed-form geometry for the primitive shapes the game uses most (spheres,
// capsules and boxes): distances, overlap, ray and sweep tests in world space.
// These run the hot paths (character moves, trigger overlaps, sphere and ray
// queries) without Bullet's general convex machinery; everything else falls
// back to Bullet in BulletWorld.

#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

enum class ShapeKind : uint8_t { Sphere, Capsule, Box, Other };

// A collider's shape placed in the world. Spheres are capsules whose two ends meet.
struct WorldShape {
  ShapeKind kind = ShapeKind::Other;
  Vector3 a;                                                          // sphere centre or first capsule end
  Vector3 b;                                                          // second capsule end (== a for spheres)
  float radius = 0.0f;                                                // sphere and capsule
  Vector3 center;                                                     // box centre
  Vector3 axis[3] = {Vector3::right, Vector3::up, Vector3::forward};  // box axes (unit)
  Vector3 half;                                                       // box half extents
  Bounds aabb;

  bool IsRound() const { return kind == ShapeKind::Sphere || kind == ShapeKind::Capsule; }
  static WorldShape Sphere(const Vector3& c, float r);
  static WorldShape Capsule(const Vector3& p, const Vector3& q, float r);
  static WorldShape Box(const Vector3& c, const Vector3 axes[3], const Vector3& halfExtents);
  void UpdateBounds();
};

// How far a round shape (segment + radius) is from another shape.
// `distance` is negative when they overlap (then it is minus the push needed
// along `normal` to separate). `normal` points from `other` towards the round
// shape; `pointOnOther` is the nearest point of `other`'s surface.
struct Separation {
  float distance = 0.0f;
  Vector3 normal = Vector3::up;
  Vector3 pointOnOther;
};

// False when `other` is not a primitive (the caller falls back to Bullet).
bool SeparateRound(const Vector3& a, const Vector3& b, float radius, const WorldShape& other, Separation& out);

// Boolean overlap of two primitives (touching counts). False in `handled`
// when either is not a primitive.
bool OverlapPrimitives(const WorldShape& s, const WorldShape& other, bool& handled);

// A round shape swept along unit `dir` for up to `maxDistance`.
struct SweepResult {
  bool hit = false;
  bool startOverlap = false;  // touching or overlapping where the sweep began
  float distance = 0.0f;
  Vector3 normal;
  Vector3 point;
};
// Conservative advancement on the exact distance: never tunnels, and stops
// within `tolerance` of the surface. `handled` is false for non-primitives.
SweepResult SweepRound(const Vector3& a, const Vector3& b, float radius, const Vector3& dir, float maxDistance,
                       const WorldShape& other, float tolerance, bool& handled);

// Ray against a primitive; a ray starting inside a shape does not hit it.
bool RayPrimitive(const Vector3& origin, const Vector3& dir, float maxDistance, const WorldShape& other,
                  float& distance, Vector3& normal, bool& handled);

// Nearest point of a primitive to `point` (`point` itself when inside).
Vector3 ClosestPointOnPrimitive(const WorldShape& shape, const Vector3& point);

Vector3 SafeNormalize(const Vector3& v, const Vector3& fallback);

// Bounds::Intersects, inline for the loops that cull candidates (same test:
// touching faces count).
inline bool BoundsTouch(const Bounds& a, const Bounds& b) {
  const Vector3 aLo = a.center - a.extents, aHi = a.center + a.extents;
  const Vector3 bLo = b.center - b.extents, bHi = b.center + b.extents;
  return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z && aHi.z >= bLo.z;
}
Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);

}  // namespace engine::detail
