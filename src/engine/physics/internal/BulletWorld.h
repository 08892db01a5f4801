#pragma once
// The Bullet side of the physics world: one broadphase for every collider,
// the dynamics world for thrown pieces, and the general (slower) narrow-phase
// tests used for meshes, terrains and box sweeps. Bullet types appear only as
// forward declarations here; everything Bullet lives in BulletWorld.cpp.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/internal/ShapeGeometry.h"

class btCollisionObject;

namespace engine::detail {

struct ShapeDesc;

struct BulletContact {
  Vector3 pointOnB;
  Vector3 normalOnB;  // points from B towards A
  float distance = 0.0f;
};

struct BodyState {
  Vector3 position;
  Quaternion rotation;
  Vector3 velocity;
  Vector3 angularVelocity;
};

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  // Decides which pairs the dynamics world may touch (by proxy index).
  std::function<bool(int, int)> pairFilter;

  // Null when the desc has no usable shape (no mesh yet). `scale` is the
  // object's lossy scale; `mass` > 0 makes a dynamic rigid body.
  btCollisionObject* Create(int proxy, const ShapeDesc& desc, const Vector3& scale, float mass, bool trigger);
  void Destroy(btCollisionObject* object);
  // Surface values for the dynamics solver (Bullet multiplies the two sides').
  void SetSurface(btCollisionObject* object, float friction, float bounciness);
  // Pose of the shape's frame (centre and rotation; see PhysicsWorld::ShapePose).
  void SetPose(btCollisionObject* object, const Vector3& position, const Quaternion& rotation);
  Bounds GetAabb(const btCollisionObject* object) const;

  // Broadphase candidates (proxy indices, unordered, may hold false positives).
  void AabbQuery(const Bounds& box, std::vector<int>& out) const;
  // What the broadphase's trees cover (false while they are empty).
  bool TreeBounds(Bounds& out) const;
  // Candidates along a segment, optionally widened by a moving shape's half extent.
  void SegmentQuery(const Vector3& from, const Vector3& to, const Vector3& halfExtent, std::vector<int>& out) const;

  // General narrow phase against one object.
  bool RayTest(const btCollisionObject* object, const Vector3& from, const Vector3& to, float& fraction,
               Vector3& normal) const;
  // Sweeps a primitive (round or box) from its pose along dir * distance.
  bool SweepTest(const WorldShape& moving, const Vector3& dir, float distance, const btCollisionObject* object,
                 float& fraction, Vector3& normal, Vector3& point) const;
  // Contacts between a primitive and an object (A = the primitive); true when touching.
  bool ContactTest(const WorldShape& shape, const btCollisionObject* object, std::vector<BulletContact>* out) const;
  // Contacts between two registered objects (A = a).
  bool ContactPair(const btCollisionObject* a, const btCollisionObject* b, std::vector<BulletContact>* out) const;

  // Dynamics.
  int DynamicCount() const { return dynamicCount_; }
  // `linearFactor` and `angularFactor` are 1 on the world axes the body may
  // move and turn along, 0 on the frozen ones.
  void WriteBody(btCollisionObject* object, const BodyState& state, const Vector3& force, const Vector3& gravity,
                 float linearDamping, float angularDamping, const Vector3& linearFactor, const Vector3& angularFactor);
  BodyState ReadBody(const btCollisionObject* object) const;
  void Step(float dt);
  // Keeps the broadphase tree balanced while nothing calls the dynamics step.
  void Maintain();
  // Touching manifolds of the last step: (proxyA, proxyB, contacts).
  void ForEachManifold(const std::function<void(int, int, const std::vector<BulletContact>&)>& visit) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int dynamicCount_ = 0;
};

}  // namespace engine::detail
