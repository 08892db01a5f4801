#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/ShapeDesc.h"

namespace engine {

using detail::WorldShape;

// The moving capsule while one Move runs. Its two world shapes are built
// when it moves, not for every blocker tested.
struct CharacterController::Pass {
  PhysicsWorld* world = nullptr;
  float halfSegment = 0.0f;
  float radius = 0.0f;
  float skin = 0.0f;
  float cosLimit = 0.0f;
  float stepTopY = 0.0f;   // highest contact the side pass may walk onto
  WorldShape bare;         // the capsule itself
  WorldShape skinned;      // grown by the skin width: what the sweeps move
  bool recordHits = true;  // someone on the object hears OnControllerColliderHit

  const Vector3& Center() const { return center_; }
  // What WorldShape::Capsule and UpdateBounds give, written out for an
  // upright segment (a below b): this runs at every step of a move.
  void MoveTo(const Vector3& center) {
    center_ = center;
    const Vector3 offset{0.0f, halfSegment, 0.0f};
    bare.kind = detail::ShapeKind::Capsule;
    bare.a = center - offset;
    bare.b = center + offset;
    bare.center = (bare.a + bare.b) * 0.5f;
    bare.radius = radius;
    PlaceBounds(bare);
    skinned = bare;
    skinned.radius = radius + skin;
    PlaceBounds(skinned);
  }

 private:
  static void PlaceBounds(WorldShape& shape) {
    const Vector3 r{shape.radius, shape.radius, shape.radius};
    const Vector3 lo = shape.a - r;
    const Vector3 hi = shape.b + r;
    shape.aabb.center = (lo + hi) * 0.5f;
    shape.aabb.extents = (hi - lo) * 0.5f;
  }
  Vector3 center_;
};

namespace {
constexpr float kContactTolerance = 1e-4f;

// Bounds::Encapsulate, inline: it runs at every step of a move.
Bounds Encompassing(const Bounds& x, const Bounds& y) {
  const Vector3 lo = Vector3::Min(x.center - x.extents, y.center - y.extents);
  const Vector3 hi = Vector3::Max(x.center + x.extents, y.center + y.extents);
  Bounds out;
  out.center = (lo + hi) * 0.5f;
  out.extents = (hi - lo) * 0.5f;
  return out;
}
}  // namespace

void CharacterController::Depenetrate(Pass& pass) {
  // Something moved into us (another body, a teleport, a resize): push out
  // before sweeping, or every sweep would start stuck.
  for (int iteration = 0; iteration < 4; ++iteration) {
    bool pushed = false;
    const Bounds reach = pass.bare.aabb;
    for (int index : blockers_) {
      if (!detail::BoundsTouch(pass.world->Proxy(index).bounds, reach)) continue;
      detail::Separation sep;
      if (!pass.world->Separate(pass.bare, index, sep)) continue;
      if (sep.distance < -kContactTolerance) {
        pass.MoveTo(pass.Center() + sep.normal * (-sep.distance + kContactTolerance));
        pushed = true;
      }
    }
    if (!pushed) break;
  }
}

// Collide and slide along `motion`; returns the last blocking normal (zero if none).
Vector3 CharacterController::SlidePass(Pass& pass, const Vector3& motion, int iterations, bool downPass,
                                       CollisionFlags& flags) {
  const bool upPass = !downPass && motion.x == 0.0f && motion.z == 0.0f && motion.y > 0.0f;
  Vector3 remaining = motion;
  Vector3 lastNormal = Vector3::zero;
  Vector3 previousPlane = Vector3::zero;
  for (int iteration = 0; iteration < iterations; ++iteration) {
    const float length = remaining.Magnitude();
    if (length < 1e-6f) break;
    const Vector3 dir = remaining / length;
    const WorldShape& capsule = pass.skinned;
    Bounds swept = capsule.aabb;
    Bounds end = capsule.aabb;
    end.center += remaining;
    swept = Encompassing(swept, end);
    float best = length;
    int bestIndex = -1;
    Vector3 normal;
    Vector3 point;
    // A blocker wholly behind the capsule along the motion can only be left
    // or slid along (its contact normal cannot face the motion): no sweep.
    const Vector3 reachDir{std::fabs(dir.x), std::fabs(dir.y), std::fabs(dir.z)};
    const float rear = Vector3::Dot(capsule.aabb.center, dir) - Vector3::Dot(capsule.aabb.extents, reachDir);
    for (int index : blockers_) {
      const Bounds& bounds = pass.world->Proxy(index).bounds;
      if (!detail::BoundsTouch(bounds, swept)) continue;
      if (Vector3::Dot(bounds.center, dir) + Vector3::Dot(bounds.extents, reachDir) <= rear) continue;
      const detail::SweepResult r = pass.world->Sweep(capsule, dir, best, index, kContactTolerance);
      // Touching a surface we slide along or leave is not a block.
      if (!r.hit || Vector3::Dot(r.normal, dir) >= -1e-4f) continue;
      if (r.distance < best || bestIndex < 0) {
        best = std::min(r.distance, best);
        bestIndex = index;
        normal = r.normal;
        point = r.point;
      }
    }
    pass.MoveTo(pass.Center() + dir * best);  // `capsule` is not read after this
    if (bestIndex < 0) break;
    if (pass.recordHits) hits_.push_back({this, pass.world->Proxy(bestIndex).collider, point, normal, dir, length});
    lastNormal = normal;
    bool walkable = normal.y >= pass.cosLimit && normal.y > 1e-3f;
    if (downPass && !walkable && normal.y > 0.3f) {
      // The rounded bottom met an edge: what counts is the surface just
      // beyond the edge (a step's top), not the tilted contact normal. A
      // contact high on the capsule's side (normal.y below 0.3) is a wall.
      const Vector3 outward =
          detail::SafeNormalize(Vector3(point.x - pass.Center().x, 0.0f, point.z - pass.Center().z), Vector3::zero);
      const Vector3 probe = point + outward * 0.02f + Vector3(0.0f, 0.05f, 0.0f);
      float probeDistance = 0.0f;
      Vector3 surface;
      if (pass.world->RayProxy(bestIndex, probe, Vector3::down, 0.1f, probeDistance, surface) &&
          surface.y >= pass.cosLimit) {
        walkable = true;
      }
    }
    // A walkable-looking contact (a step edge under the rounded bottom) that is
    // higher than stepOffset above the feet is a wall: steps are not climbed
    // by sliding over their edge, nor stood on after the step-up.
    if (walkable && point.y > pass.stepTopY) walkable = false;
    if (upPass) {
      if (normal.y < 0.0f) flags |= CollisionFlags::Above;
      break;
    }
    if (downPass && walkable) {
      flags |= CollisionFlags::Below;
      break;
    }
    if (!walkable) flags |= (!downPass && normal.y < -1e-3f) ? CollisionFlags::Above : CollisionFlags::Sides;
    const Vector3 rest = dir * (length - best);
    Vector3 plane = normal;
    if (!downPass && !walkable) {
      // Too steep to walk: block like a wall, never climb it.
      plane.y = 0.0f;
      plane = detail::SafeNormalize(plane, Vector3::zero);
      if (plane.SqrMagnitude() < 0.5f) break;
    }
    remaining = rest - plane * Vector3::Dot(rest, plane);
    if (previousPlane.SqrMagnitude() > 0.5f && Vector3::Dot(remaining, previousPlane) < 0.0f) {
      // Wedged between two planes: follow their crease.
      const Vector3 crease = detail::SafeNormalize(Vector3::Cross(previousPlane, plane), Vector3::zero);
      remaining = crease * Vector3::Dot(remaining, crease);
    }
    previousPlane = plane;
  }
  return lastNormal;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  PhysicsWorld* world = GetPhysicsWorld();
  if (!world || ProxyIndex() < 0 || !IsActiveAndEnabled()) return CollisionFlags::None;
  const int self = ProxyIndex();
  world->SyncOne(self);  // a teleport through the transform
  const detail::ColliderProxy& me = world->Proxy(self);
  if (!me.hasShape) return CollisionFlags::None;
  if (motion.SqrMagnitude() < minMoveDistance_ * minMoveDistance_) {
    velocity_ = Vector3::zero;
    return collisionFlags_;
  }

  Pass pass;
  pass.world = world;
  pass.halfSegment = 0.5f * (me.shape.b - me.shape.a).Magnitude();
  pass.radius = me.shape.radius;
  pass.skin = std::max(skinWidth_, 1e-3f);
  pass.cosLimit = std::cos(slopeLimit_ * Mathf::Deg2Rad);
  pass.MoveTo(me.shape.center);
  pass.recordHits = world->HasReceivers(GetGameObject());
  const Vector3 transformOffset = me.shape.center - me.position;
  const Vector3 start = pass.Center();

  Bounds region = me.shape.aabb;
  Bounds moved = me.shape.aabb;
  moved.center += motion;
  region = Encompassing(region, moved);
  region.Expand(2.0f * (stepOffset_ + pass.skin + 0.05f));
  world->GatherBlockers(region, self, blockers_);
  hits_.clear();
  Depenetrate(pass);
  const Vector3 settled = pass.Center();
  pass.stepTopY = settled.y - pass.halfSegment - pass.radius + stepOffset_ + 1e-3f;

  const Vector3 horizontal{motion.x, 0.0f, motion.z};
  const float rise = std::max(motion.y, 0.0f);
  const float fall = std::max(-motion.y, 0.0f);
  auto attempt = [&](float step, bool& steepLanding) {
    CollisionFlags flags = CollisionFlags::None;
    float stepUsed = 0.0f;
    if (rise + step > 0.0f) {
      const float before = pass.Center().y;
      SlidePass(pass, {0.0f, rise + step, 0.0f}, 1, false, flags);
      stepUsed = std::clamp(pass.Center().y - before - rise, 0.0f, step);
    }
    SlidePass(pass, horizontal, 4, false, flags);
    const float down = stepUsed + fall;
    steepLanding = false;
    if (down > 0.0f) {
      const Vector3 n = SlidePass(pass, {0.0f, -down, 0.0f}, 4, true, flags);
      steepLanding = n.SqrMagnitude() > 0.5f && !HasFlag(flags, CollisionFlags::Below);
    }
    return flags;
  };
  const bool tryStep = stepOffset_ > 0.0f && IsGrounded() && horizontal.SqrMagnitude() > 1e-12f;
  bool steepLanding = false;
  CollisionFlags flags = attempt(tryStep ? stepOffset_ : 0.0f, steepLanding);
  if (tryStep && steepLanding) {
    // The step lifted us onto a slope we may not stand on: walk without it.
    pass.MoveTo(settled);
    hits_.clear();
    flags = attempt(0.0f, steepLanding);
  }

  const Vector3 transformPosition = pass.Center() - transformOffset;
  Transform& transform = GetTransform();
  transform.SetPosition(transformPosition);
  world->ControllerMoved(self, transformPosition);
  const float dt = Time::DeltaTime();
  velocity_ = dt > 0.0f ? (pass.Center() - start) / dt : Vector3::zero;
  collisionFlags_ = flags;
  if (!hits_.empty()) {
    std::vector<ControllerColliderHit> hits;
    hits.swap(hits_);
    world->SendControllerHits(*this, hits);
    if (hits_.empty()) {
      hits.clear();
      hits_.swap(hits);
    }
  }
  return flags;
}

void CharacterController::SetStepOffset(float offset) { stepOffset_ = std::max(0.0f, offset); }
void CharacterController::SetSlopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.0f, 180.0f); }
void CharacterController::SetSkinWidth(float width) { skinWidth_ = std::max(1e-3f, width); }
void CharacterController::SetMinMoveDistance(float distance) { minMoveDistance_ = std::max(0.0f, distance); }

void CharacterController::DescribeShape(detail::ShapeDesc& desc) const {
  DescribeCapsule(desc);
  desc.direction = 1;
  desc.upright = true;
}

void CharacterController::Describe(TypeBuilder<CharacterController>& type) {
  type.Base<Collider>()
      .Field("center", &CharacterController::center_)
      .Property("radius", &CharacterController::GetRadius, &CharacterController::SetRadius)
      .Property("height", &CharacterController::GetHeight, &CharacterController::SetHeight)
      .Property("slopeLimit", &CharacterController::GetSlopeLimit, &CharacterController::SetSlopeLimit)
      .Property("stepOffset", &CharacterController::GetStepOffset, &CharacterController::SetStepOffset)
      .Property("skinWidth", &CharacterController::GetSkinWidth, &CharacterController::SetSkinWidth)
      .Property("minMoveDistance", &CharacterController::GetMinMoveDistance, &CharacterController::SetMinMoveDistance)
      .Field("detectCollisions", &CharacterController::detectCollisions_);
}

}  // namespace engine
