/*
 * Wraps a Bullet dynamics world and translates between engine types and Bullet's. Create builds a
 * shape from a ShapeDesc, adds the object to the world and tags it with the caller's proxy number,
 * which the box and segment queries, the pair filter and the manifold visitor hand back. Those
 * queries only gather candidates by bounding box; RayTest, SweepTest and ContactTest test the real
 * shape of one object. For a step, WriteBody loads velocities and forces, Step advances the world,
 * and ReadBody and ForEachManifold give the results. Objects belong to this class until Destroy or
 * the destructor frees them with their shapes.
 */
#include "engine/physics/internal/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/internal/ShapeDesc.h"

namespace engine::detail {
namespace {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Bullet rejects zero-sized shapes; tiny ones behave the same for every query.
constexpr float kMinExtent = 1e-4f;

// Owns what a shape points into (mesh arrays, height samples).
struct ShapeHolder {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionShape> inner;  // unscaled mesh under a scaled wrapper
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  // Shared with the collider's data, so the arrays Bullet reads in place outlive a change of mesh
  // or height field on the collider.
  std::shared_ptr<const TriangleMesh> mesh;
  std::shared_ptr<const HeightField> field;
};

// A short-lived Bullet shape and pose for a query volume, kept inside the object itself. The shape
// pointer aims at one of its own members, so a copied or moved instance would point into the old
// one.
struct TemporaryShape {
  btSphereShape sphere{1.0f};
  btCapsuleShape capsule{1.0f, 1.0f};
  btBoxShape box{btVector3(1, 1, 1)};
  btCollisionShape* shape = nullptr;
  btTransform pose;

  explicit TemporaryShape(const WorldShape& s) {
    pose.setIdentity();
    if (s.kind == ShapeKind::Box) {
      box = btBoxShape(ToBt(Vector3::Max(s.half, Vector3(kMinExtent, kMinExtent, kMinExtent))));
      // btMatrix3x3 takes its numbers row by row, so this order puts each box axis into a column,
      // which maps local X, Y and Z onto them.
      btMatrix3x3 basis(s.axis[0].x, s.axis[1].x, s.axis[2].x, s.axis[0].y, s.axis[1].y, s.axis[2].y, s.axis[0].z,
                        s.axis[1].z, s.axis[2].z);
      pose.setBasis(basis);
      pose.setOrigin(ToBt(s.center));
      shape = &box;
      return;
    }
    const float r = std::max(s.radius, kMinExtent);
    const Vector3 axis = s.b - s.a;
    const float len = axis.Magnitude();
    pose.setOrigin(ToBt((s.a + s.b) * 0.5f));
    if (len < 1e-6f) {
      sphere = btSphereShape(r);
      shape = &sphere;
      return;
    }
    capsule = btCapsuleShape(r, len);
    // Bullet's capsule runs along Y: turn Y onto the segment.
    const btVector3 from(0, 1, 0);
    const btVector3 to = ToBt(axis / len);
    // The cross product with 1 + dot as w, normalised, is the shortest turn between two unit
    // vectors. For a segment along X it gives (0, 0, -1, 1), a quarter turn about Z that takes Y
    // to X.
    const btVector3 c = from.cross(to);
    const float d = from.dot(to);
    btQuaternion q;
    // For opposite directions that quaternion shrinks to zero and cannot be normalised, so a half
    // turn about X stands in.
    if (d < -0.9999f) {
      q = btQuaternion(btVector3(1, 0, 0), SIMD_PI);
    } else {
      q = btQuaternion(c.x(), c.y(), c.z(), 1.0f + d);
      q.normalize();
    }
    pose.setRotation(q);
    shape = &capsule;
  }
};

// Callers that only need a yes or no pass a null out and read touched.
struct ContactCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* a;
  std::vector<BulletContact>* out;
  bool touched = false;
  ContactCollector(const btCollisionObject* objectA, std::vector<BulletContact>* target) : a(objectA), out(target) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    touched = true;
    if (out) {
      BulletContact c;
      // Bullet may report the pair in swapped order. The normal is then negated and the other
      // surface point taken, so pointOnB and normalOnB keep referring to the object that is not a.
      const bool flipped = w0->getCollisionObject() != a;
      c.normalOnB = FromBt(flipped ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB);
      c.pointOnB = FromBt(flipped ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB());
      c.distance = cp.getDistance();
      out->push_back(c);
    }
    return 0;
  }
};

}  // namespace

struct BulletWorld::Impl : btOverlapFilterCallback {
  // The dispatcher and the world keep pointers to members declared above them, so this order
  // matters for construction and, in reverse, for destruction.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  BulletWorld* owner = nullptr;
  uint64_t maintainCount = 0;

  Impl() {
    // Only active objects get their boxes refreshed during a step; others rely on SetPose calling
    // updateSingleAabb.
    world.setForceUpdateAllAabbs(false);
    // Pairs are looked for only in the dynamics step, never on every move:
    // characters and triggers are paired by our own contact pass.
    broadphase.m_deferedcollide = true;
    world.getPairCache()->setOverlapFilterCallback(this);
    world.setGravity(btVector3(0, 0, 0));  // gravity is applied per body (useGravity)
  }
  ~Impl() override {
    // Runs before the members are destroyed, while the world can still release each proxy. Removal
    // moves the last entry into the gap, so going backwards skips none.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
      btCollisionObject* object = world.getCollisionObjectArray()[i];
      world.removeCollisionObject(object);
      DeleteObject(object);
    }
  }
  static void DeleteObject(btCollisionObject* object) {
    delete static_cast<ShapeHolder*>(object->getUserPointer());
    delete object;
  }

  // Only pairs with a dynamic body enter the pair cache: characters, triggers
  // and static geometry are handled by our own queries and cost nothing here.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const bool dynA = !a->isStaticOrKinematicObject();
    const bool dynB = !b->isStaticOrKinematicObject();
    if (!dynA && !dynB) return false;
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    return !owner->pairFilter || owner->pairFilter(a->getUserIndex(), b->getUserIndex());
  }
};

BulletWorld::BulletWorld() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }
BulletWorld::~BulletWorld() = default;

// Returns null, with nothing added, when a mesh or terrain has no data. Any other object starts at
// the identity pose until SetPose places it. A trigger is built as a static object whatever its
// mass.
btCollisionObject* BulletWorld::Create(int proxy, const ShapeDesc& desc, const Vector3& scale, float mass,
                                       bool trigger) {
  auto holder = std::make_unique<ShapeHolder>();
  const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  switch (desc.kind) {
    case DescKind::Sphere: {
      const float r = desc.radius * std::max({s.x, s.y, s.z});
      holder->shape = std::make_unique<btSphereShape>(std::max(r, kMinExtent));
      break;
    }
    case DescKind::Capsule: {
      const int axis = desc.upright ? 1 : desc.direction;
      // Caps must stay round, so the radius takes the larger scale of the two axes across the
      // capsule. With radius 0.5, height 2, axis Y and scale (1, 2, 3), r is 1.5 and h is 2 * 2 -
      // 3 = 1, the straight part only; a capsule shorter than its caps gets h = 0.
      const float radialScale = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
      const float r = std::max(desc.radius * radialScale, kMinExtent);
      const float h = std::max(desc.height * s[axis] - 2.0f * r, 0.0f);
      if (axis == 0) {
        holder->shape = std::make_unique<btCapsuleShapeX>(r, h);
      } else if (axis == 2) {
        holder->shape = std::make_unique<btCapsuleShapeZ>(r, h);
      } else {
        holder->shape = std::make_unique<btCapsuleShape>(r, h);
      }
      break;
    }
    case DescKind::Box: {
      const Vector3 half = Vector3::Scale(desc.size, s) * 0.5f;
      holder->shape =
          std::make_unique<btBoxShape>(ToBt(Vector3::Max(half, Vector3(kMinExtent, kMinExtent, kMinExtent))));
      break;
    }
    case DescKind::Mesh: {
      if (!desc.mesh) return nullptr;
      holder->mesh = desc.mesh;
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(desc.mesh->indices.size() / 3);
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(desc.mesh->indices.data());
      part.m_triangleIndexStride = 3 * sizeof(uint32_t);
      part.m_numVertices = static_cast<int>(desc.mesh->vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(desc.mesh->vertices.data());
      part.m_vertexStride = sizeof(Vector3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      holder->meshArray = std::make_unique<btTriangleIndexVertexArray>();
      holder->meshArray->addIndexedMesh(part, PHY_INTEGER);
      auto bvh = std::make_unique<btBvhTriangleMeshShape>(holder->meshArray.get(), true);
      // Receives the signed scale, unlike the other kinds, so a mirrored object mirrors its
      // triangles. The scale sits in a wrapper, leaving the bvh unscaled.
      holder->shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(scale));
      holder->inner = std::move(bvh);
      break;
    }
    case DescKind::Terrain: {
      if (!desc.heights) return nullptr;
      const HeightField& f = *desc.heights;
      holder->field = desc.heights;
      const auto [lo, hi] = std::minmax_element(f.heights.begin(), f.heights.end());
      // Bullet reads the samples in place, which is why the holder keeps the field alive.
      auto terrain = std::make_unique<btHeightfieldTerrainShape>(f.samplesX, f.samplesZ, f.heights.data(), 1.0f, *lo,
                                                                 *hi, 1, PHY_FLOAT, false);
      // The grid is one unit per cell, and n samples span n - 1 cells: 11 samples over a size of
      // 100 give cells of 10. The minimum of 2 samples per side keeps the divisor above zero.
      terrain->setLocalScaling(btVector3(f.size.x * s.x / static_cast<float>(f.samplesX - 1), f.size.y * s.y,
                                         f.size.z * s.z / static_cast<float>(f.samplesZ - 1)));
      holder->shape = std::move(terrain);
      break;
    }
  }
  btCollisionObject* object = nullptr;
  const bool dynamic = mass > 0.0f && !trigger;
  if (dynamic) {
    btVector3 inertia(0, 0, 0);
    holder->shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, holder->shape.get(), inertia);
    auto* body = new btRigidBody(info);
    body->setActivationState(DISABLE_DEACTIVATION);
    object = body;
    ++dynamicCount_;
  } else {
    // A plain collision object, not a btRigidBody: upcast returns null for it, which is how
    // Destroy, SetPose, WriteBody and ReadBody tell the two apart.
    object = new btCollisionObject();
    object->setCollisionShape(holder->shape.get());
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->setActivationState(DISABLE_SIMULATION);
  }
  // Set before the object joins the world, since the filter and the queries read the index from
  // there on.
  object->setUserIndex(proxy);
  object->setUserPointer(holder.release());
  if (dynamic) {
    impl_->world.addRigidBody(static_cast<btRigidBody*>(object));
  } else {
    impl_->world.addCollisionObject(object);
  }
  return object;
}

void BulletWorld::SetSurface(btCollisionObject* object, float friction, float bounciness) {
  object->setFriction(friction);
  object->setRestitution(bounciness);
}

void BulletWorld::Destroy(btCollisionObject* object) {
  if (!object) return;
  if (auto* body = btRigidBody::upcast(object)) {
    if (!body->isStaticOrKinematicObject()) --dynamicCount_;
    impl_->world.removeRigidBody(body);
  } else {
    impl_->world.removeCollisionObject(object);
  }
  Impl::DeleteObject(object);
}

void BulletWorld::SetPose(btCollisionObject* object, const Vector3& position, const Quaternion& rotation) {
  btTransform t(ToBt(rotation), ToBt(position));
  object->setWorldTransform(t);
  // Also resets Bullet's interpolation pose and world inertia, which setWorldTransform alone
  // leaves stale.
  if (auto* body = btRigidBody::upcast(object)) body->setCenterOfMassTransform(t);
  impl_->world.updateSingleAabb(object);
}

Bounds BulletWorld::GetAabb(const btCollisionObject* object) const {
  btVector3 lo;
  btVector3 hi;
  object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
  Bounds b;
  b.SetMinMax(FromBt(lo), FromBt(hi));
  return b;
}

bool BulletWorld::TreeBounds(Bounds& out) const {
  bool any = false;
  btVector3 lo(0, 0, 0);
  btVector3 hi(0, 0, 0);
  // The broadphase keeps two trees, one for objects that moved lately and one for settled ones;
  // their root volumes together enclose everything in the world. With both empty, out is left
  // untouched.
  for (const btDbvt& tree : impl_->broadphase.m_sets) {
    if (!tree.m_root) continue;
    const btVector3 treeLo = tree.m_root->volume.Mins();
    const btVector3 treeHi = tree.m_root->volume.Maxs();
    if (!any) {
      lo = treeLo;
      hi = treeHi;
      any = true;
    } else {
      lo.setMin(treeLo);
      hi.setMax(treeHi);
    }
  }
  if (any) out.SetMinMax(FromBt(lo), FromBt(hi));
  return any;
}

void BulletWorld::AabbQuery(const Bounds& box, std::vector<int>& out) const {
  struct Collect : btBroadphaseAabbCallback {
    std::vector<int>* out;
    bool process(const btBroadphaseProxy* proxy) override {
      // Appends without clearing, and boxes alone decide, so a result is a candidate and not yet a
      // hit.
      out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
      return true;
    }
  } collect;
  collect.out = &out;
  impl_->broadphase.aabbTest(ToBt(box.min()), ToBt(box.max()), collect);
}

void BulletWorld::SegmentQuery(const Vector3& from, const Vector3& to, const Vector3& halfExtent,
                               std::vector<int>& out) const {
  struct Collect : btBroadphaseRayCallback {
    std::vector<int>* out;
    bool process(const btBroadphaseProxy* proxy) override {
      out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
      return true;
    }
  } collect;
  collect.out = &out;
  const btVector3 f = ToBt(from);
  const btVector3 t = ToBt(to);
  btVector3 dir = t - f;
  const float len = dir.length();
  // A zero-length segment gets an arbitrary direction; with m_lambda_max at 0 only the start point
  // counts.
  dir = len > 0.0f ? dir / len : btVector3(0, 0, 1);
  for (int i = 0; i < 3; ++i) {
    // The box test multiplies by these inverses, and a zero component uses a huge value to avoid
    // dividing by zero. From x = 0 to x = 10 the inverse is (1, huge, huge) and the limit is 10,
    // since dir has unit length.
    collect.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
    collect.m_signs[i] = collect.m_rayDirectionInverse[i] < 0.0f;
  }
  collect.m_lambda_max = len;
  impl_->broadphase.rayTest(f, t, collect, ToBt(-halfExtent), ToBt(halfExtent));
}

bool BulletWorld::RayTest(const btCollisionObject* object, const Vector3& from, const Vector3& to, float& fraction,
                          Vector3& normal) const {
  const btVector3 f = ToBt(from);
  const btVector3 t = ToBt(to);
  btCollisionWorld::ClosestRayResultCallback cb(f, t);
  btTransform tf(btQuaternion::getIdentity(), f);
  btTransform tt(btQuaternion::getIdentity(), t);
  btCollisionWorld::rayTestSingle(tf, tt, const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                                  object->getWorldTransform(), cb);
  if (!cb.hasHit()) return false;
  fraction = cb.m_closestHitFraction;
  normal = FromBt(cb.m_hitNormalWorld.normalized());
  return true;
}

bool BulletWorld::SweepTest(const WorldShape& moving, const Vector3& dir, float distance,
                            const btCollisionObject* object, float& fraction, Vector3& normal, Vector3& point) const {
  TemporaryShape temp(moving);
  auto* convex = static_cast<btConvexShape*>(temp.shape);
  btTransform from = temp.pose;
  btTransform to = temp.pose;
  // Only the origin moves, so the sweep is a pure translation and fraction times distance is the
  // travel until contact.
  to.setOrigin(from.getOrigin() + ToBt(dir * distance));
  btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
  btCollisionWorld::objectQuerySingle(convex, from, to, const_cast<btCollisionObject*>(object),
                                      object->getCollisionShape(), object->getWorldTransform(), cb, 0.0f);
  if (!cb.hasHit()) return false;
  fraction = cb.m_closestHitFraction;
  normal = FromBt(cb.m_hitNormalWorld.normalized());
  point = FromBt(cb.m_hitPointWorld);
  return true;
}

bool BulletWorld::ContactTest(const WorldShape& shape, const btCollisionObject* object,
                              std::vector<BulletContact>* out) const {
  TemporaryShape temp(shape);
  btCollisionObject query;
  query.setCollisionShape(temp.shape);
  query.setWorldTransform(temp.pose);
  ContactCollector cb(&query, out);
  impl_->world.contactPairTest(&query, const_cast<btCollisionObject*>(object), cb);
  return cb.touched;
}

bool BulletWorld::ContactPair(const btCollisionObject* a, const btCollisionObject* b,
                              std::vector<BulletContact>* out) const {
  ContactCollector cb(a, out);
  impl_->world.contactPairTest(const_cast<btCollisionObject*>(a), const_cast<btCollisionObject*>(b), cb);
  return cb.touched;
}

void BulletWorld::WriteBody(btCollisionObject* object, const BodyState& state, const Vector3& force,
                            const Vector3& gravity, float linearDamping, float angularDamping,
                            const Vector3& linearFactor, const Vector3& angularFactor) {
  auto* body = btRigidBody::upcast(object);
  if (!body) return;
  // The factors go first because applyCentralForce scales by the linear factor. A 0 in a factor
  // freezes that axis, and the velocities are scaled too, so motion left over on a frozen axis is
  // dropped.
  body->setLinearFactor(ToBt(linearFactor));
  body->setAngularFactor(ToBt(angularFactor));
  body->setLinearVelocity(ToBt(Vector3::Scale(state.velocity, linearFactor)));
  body->setAngularVelocity(ToBt(Vector3::Scale(state.angularVelocity, angularFactor)));
  body->clearForces();
  const float inverseMass = body->getInvMass();
  // Gravity is an acceleration, so it is divided by the inverse mass to become a force: -9.81 at
  // mass 2 gives -19.62.
  body->applyCentralForce(ToBt(force + (inverseMass > 0.0f ? gravity / inverseMass : Vector3::zero)));
  body->setDamping(linearDamping, angularDamping);
}

BodyState BulletWorld::ReadBody(const btCollisionObject* object) const {
  BodyState s;
  const btTransform& t = object->getWorldTransform();
  s.position = FromBt(t.getOrigin());
  s.rotation = FromBt(t.getRotation());
  if (const auto* body = btRigidBody::upcast(object)) {
    s.velocity = FromBt(body->getLinearVelocity());
    s.angularVelocity = FromBt(body->getAngularVelocity());
  }
  return s;
}

// With zero substeps Bullet advances by dt in one go, without splitting it or carrying time over
// to the next call.
void BulletWorld::Step(float dt) { impl_->world.stepSimulation(dt, 0); }

void BulletWorld::Maintain() {
  // Moved leaves are re-inserted greedily; rebuild the tree now and then so
  // queries keep walking a shallow one.
  if (++impl_->maintainCount % 32 == 1) {
    impl_->broadphase.m_sets[0].optimizeTopDown(8);
  }
}

// The visitor gets the proxies of body 0 and body 1 and the points on body 1. The vector is reused
// for the next pair, so a visitor that keeps contacts must copy them.
void BulletWorld::ForEachManifold(const std::function<void(int, int, const std::vector<BulletContact>&)>& visit) const {
  std::vector<BulletContact> contacts;
  const int count = impl_->dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
    contacts.clear();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      // Bullet keeps points of pairs that are slightly apart; a gap up to 0.01 still counts as
      // touching, and a negative distance is penetration.
      if (p.getDistance() > 0.01f) continue;
      contacts.push_back({FromBt(p.getPositionWorldOnB()), FromBt(p.m_normalWorldOnB), p.getDistance()});
    }
    if (contacts.empty()) continue;
    visit(m->getBody0()->getUserIndex(), m->getBody1()->getUserIndex(), contacts);
  }
}

}  // namespace engine::detail
