/*
 * Checks what the physics queries report, first through a table and then through single tests.
 * Each table row is a QueryCase: the test sets the global trigger switch, Run issues the chosen
 * query against a small fixed scene, and Names turns the result into object names to compare with
 * the row. The switch has to be set before Run, because rows with UseGlobal depend on it. The
 * single tests build their own scenes and check hit geometry, zero-length sweeps, moved and
 * disabled colliders, bounds, meshes and terrain.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"

using namespace engine;

namespace {

// The number ending a NonAlloc kind is the size of the buffer Run passes, and so the most names
// such a row can expect.
enum class Query {
  Raycast,
  RaycastAll,
  RaycastNonAlloc1,
  Linecast,
  SphereCast,
  SphereCastAll,
  BoxCast,
  OverlapSphere,
  OverlapSphereNonAlloc2,
  OverlapBox,
  OverlapBoxNonAlloc1,
  CheckSphere,
  CheckCapsule,
};

struct QueryCase {
  const char* label;
  Query query;
  int32_t mask;
  QueryTriggerInteraction triggers;
  // Decides the outcome only in rows with UseGlobal; Ignore and Collide override it.
  bool globalHitsTriggers;
  std::vector<std::string> expected;  // collider names, or {"hit"} for the boolean checks
};

// Masks hold one bit per layer. -1 has every bit set and so matches all layers, while ~(1 << 8)
// leaves out layer 8 alone, where the wall is.
constexpr int32_t kAll = -1;
constexpr int32_t kNoWall = ~(1 << 8);
constexpr int32_t kOnlyWall = 1 << 8;
constexpr int32_t kOnlyDefault = 1;
constexpr int32_t kOnlyBall = 1 << 9;
using Q = QueryTriggerInteraction;

class QueryTableTest : public enginetest::PhysicsFixture, public ::testing::WithParamInterface<QueryCase> {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    // The order of these four calls is the registration order that the overlap rows expect, so
    // adding or swapping a collider here can change their results.
    AddBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    AddBox("Wall", {0, 1, 5}, {4, 2, 1}, false, 8);   // front face z = 4.5
    AddSphere("TriggerZone", {0, 1, 2}, 0.5f, true);  // z 1.5 .. 2.5
    // At x 2.5 to 3.5 the ball lies beside the path of the forward casts, which run along x = 0.
    AddSphere("Ball", {3, 1, 0}, 0.5f, false, 9);
  }

  // Keeps the order of the hits without sorting, so the comparison checks order as well as
  // content. Each hit must hold a collider, since its object is dereferenced unchecked.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.GetGameObject()->GetName());
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->GetGameObject().GetName());
    return out;
  }

  // Brings every kind of query to one form: a single hit becomes a list of one, a miss an empty
  // list, and a boolean check {"hit"} or nothing.
  std::vector<std::string> Run(const QueryCase& c) {
    PhysicsSystem& p = Physics();
    const LayerMask mask(c.mask);
    const Vector3 origin{0, 1, 0};
    const Vector3 forward{0, 0, 1};
    RaycastHit hit;
    std::vector<RaycastHit> hits;
    switch (c.query) {
      case Query::Raycast:
        if (p.Raycast(origin, forward, hit, 10.0f, mask, c.triggers)) hits.push_back(hit);
        return Names(hits);
      case Query::RaycastAll:
        return Names(p.RaycastAll(origin, forward, 10.0f, mask, c.triggers));
      case Query::RaycastNonAlloc1: {
        std::array<RaycastHit, 1> buffer;
        const int n = p.RaycastNonAlloc(origin, forward, buffer, 10.0f, mask, c.triggers);
        // Only the first n entries were filled. The rest must be cut off before Names dereferences
        // them.
        hits.assign(buffer.begin(), buffer.begin() + n);
        return Names(hits);
      }
      case Query::Linecast:
        // The segment ends at z = 3, beyond the trigger (1.5 to 2.5) but short of the wall's face
        // at 4.5.
        if (p.Linecast(origin, {0, 1, 3}, hit, mask, c.triggers)) hits.push_back(hit);
        return Names(hits);
      case Query::SphereCast:
        // At height 1 with radius 0.25, the sweep passes 0.75 above the ground, so Ground is never
        // among the hits.
        if (p.SphereCast(origin, 0.25f, forward, hit, 10.0f, mask, c.triggers)) hits.push_back(hit);
        return Names(hits);
      case Query::SphereCastAll:
        return Names(p.SphereCastAll(origin, 0.25f, forward, 10.0f, mask, c.triggers));
      case Query::BoxCast:
        if (p.BoxCast(origin, {0.25f, 0.25f, 0.25f}, forward, hit, Quaternion::identity, 10.0f, mask, c.triggers))
          hits.push_back(hit);
        return Names(hits);
      case Query::OverlapSphere:
        // Reaches the ground 1 below and the wall 2.5 ahead. The ball is just missed: its centre
        // is sqrt(9 + 4), about 3.61, away, which less its radius leaves 3.11, more than 3.
        return Names(p.OverlapSphere({0, 1, 2}, 3.0f, mask, c.triggers));
      case Query::OverlapSphereNonAlloc2: {
        std::array<Collider*, 2> buffer{};
        // With triggers included three colliders overlap but only two fit; the row expects the
        // first two registered, Ground and Wall.
        const int n = p.OverlapSphereNonAlloc({0, 1, 2}, 3.0f, buffer, mask, c.triggers);
        return Names(std::vector<Collider*>(buffer.begin(), buffer.begin() + n));
      }
      case Query::OverlapBox:
        // The sizes are half extents: z runs from -0.6 to 4.6 and just enters the wall at 4.5, y
        // starts at 0.5 above the ground, and x ends at 2.2 before the ball at 2.5.
        return Names(p.OverlapBox({0, 1, 2}, {2.2f, 0.5f, 2.6f}, Quaternion::identity, mask, c.triggers));
      case Query::OverlapBoxNonAlloc1: {
        std::array<Collider*, 1> buffer{};
        // The row for this kind masks out the wall, which is registered before the trigger. A
        // masked collider must not use up the single slot, or TriggerZone would be lost.
        const int n =
            p.OverlapBoxNonAlloc({0, 1, 2}, {2.2f, 0.5f, 2.6f}, buffer, Quaternion::identity, mask, c.triggers);
        return Names(std::vector<Collider*>(buffer.begin(), buffer.begin() + n));
      }
      case Query::CheckSphere:
        return p.CheckSphere({3, 1, 0}, 0.1f, mask, c.triggers) ? std::vector<std::string>{"hit"}
                                                                : std::vector<std::string>{};
      case Query::CheckCapsule:
        // The capsule starts inside the trigger and ends at z = 3.1, clear of the wall, so the
        // trigger rule alone decides the answer.
        return p.CheckCapsule({0, 1, 2}, {0, 1, 3}, 0.1f, mask, c.triggers) ? std::vector<std::string>{"hit"}
                                                                            : std::vector<std::string>{};
    }
    // Every enumerator returns from the switch. A new kind without a case would end up here and
    // look like a query that found nothing, which a row expecting no names would accept.
    return {};
  }
};

TEST_P(QueryTableTest, ReportsWhatTheMaskAndTriggerRuleAllow) {
  const QueryCase& c = GetParam();
  Physics().SetQueriesHitTriggers(c.globalHitsTriggers);
  // The label goes into the failure message because the generated test names carry only the row's
  // index.
  EXPECT_EQ(Run(c), c.expected) << c.label;
}

// Names are built from the index since the labels contain spaces and commas, which test names may
// not. Inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Queries, QueryTableTest,
    ::testing::Values(
        QueryCase{"ray hits the trigger first by default", Query::Raycast, kAll, Q::UseGlobal, true, {"TriggerZone"}},
        QueryCase{"ray ignoring triggers reaches the wall", Query::Raycast, kAll, Q::Ignore, true, {"Wall"}},
        QueryCase{"global setting off", Query::Raycast, kAll, Q::UseGlobal, false, {"Wall"}},
        QueryCase{"collide overrides the global setting", Query::Raycast, kAll, Q::Collide, false, {"TriggerZone"}},
        QueryCase{"masked-out wall", Query::Raycast, kNoWall, Q::Ignore, true, {}},
        QueryCase{"all hits nearest first", Query::RaycastAll, kAll, Q::Collide, true, {"TriggerZone", "Wall"}},
        QueryCase{"all hits, wall layer only", Query::RaycastAll, kOnlyWall, Q::Collide, true, {"Wall"}},
        QueryCase{"non-alloc keeps the nearest", Query::RaycastNonAlloc1, kAll, Q::Collide, true, {"TriggerZone"}},
        QueryCase{"linecast stops before the wall", Query::Linecast, kAll, Q::Ignore, true, {}},
        QueryCase{"linecast sees the trigger", Query::Linecast, kAll, Q::Collide, true, {"TriggerZone"}},
        QueryCase{"sphere cast ignoring triggers", Query::SphereCast, kAll, Q::Ignore, true, {"Wall"}},
        QueryCase{"sphere cast all", Query::SphereCastAll, kAll, Q::Collide, true, {"TriggerZone", "Wall"}},
        QueryCase{"sphere cast all, no wall", Query::SphereCastAll, kNoWall, Q::Ignore, true, {}},
        QueryCase{"box cast ignoring triggers", Query::BoxCast, kAll, Q::Ignore, true, {"Wall"}},
        QueryCase{"box cast with triggers", Query::BoxCast, kAll, Q::Collide, true, {"TriggerZone"}},
        QueryCase{"overlap in registration order",
                  Query::OverlapSphere,
                  kAll,
                  Q::Collide,
                  true,
                  {"Ground", "Wall", "TriggerZone"}},
        QueryCase{"overlap ignoring triggers", Query::OverlapSphere, kAll, Q::Ignore, true, {"Ground", "Wall"}},
        QueryCase{"overlap on the default layer, global off",
                  Query::OverlapSphere,
                  kOnlyDefault,
                  Q::UseGlobal,
                  false,
                  {"Ground"}},
        QueryCase{
            "overlap into a short buffer", Query::OverlapSphereNonAlloc2, kAll, Q::Collide, true, {"Ground", "Wall"}},
        QueryCase{"overlap box", Query::OverlapBox, kAll, Q::Collide, true, {"Wall", "TriggerZone"}},
        QueryCase{"overlap box ignoring triggers", Query::OverlapBox, kAll, Q::Ignore, true, {"Wall"}},
        QueryCase{"overlap box into one slot", Query::OverlapBoxNonAlloc1, kNoWall, Q::Collide, true, {"TriggerZone"}},
        QueryCase{"check sphere on the ball layer", Query::CheckSphere, kOnlyBall, Q::Ignore, true, {"hit"}},
        QueryCase{"check sphere, ball masked out", Query::CheckSphere, kOnlyDefault, Q::Collide, true, {}},
        QueryCase{"check capsule ignores the trigger", Query::CheckCapsule, kAll, Q::Ignore, true, {}},
        QueryCase{"check capsule sees the trigger", Query::CheckCapsule, kAll, Q::Collide, true, {"hit"}}),
    [](const ::testing::TestParamInfo<QueryCase>& param) { return "case" + std::to_string(param.index); });

class QueryTest : public enginetest::PhysicsFixture {};

TEST_F(QueryTest, RaycastReportsPointNormalDistanceAndObject) {
  AddBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 2}, {0, -1, 0}, hit));  // unlimited length, the static facade
  EXPECT_NEAR(hit.point.x, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
  EXPECT_EQ(hit.GetGameObject()->GetName(), "Ground");
  EXPECT_EQ(hit.GetTransform(), &hit.GetGameObject()->GetTransform());
  // With no length given the ray has no limit, so it still hits from 5000 up; the next call stops
  // at 4, short of the 5 it needs.
  EXPECT_TRUE(Physics::Raycast({1, 5000, 2}, {0, -1, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({1, 5, 2}, {0, -1, 0}, 4.0f));
  EXPECT_FALSE(Physics::Raycast({1, -0.5f, 2}, {0, -1, 0}, hit)) << "a ray from inside does not hit";
}

TEST_F(QueryTest, RotatedBoxGivesTheFaceNormal) {
  BoxCollider* box = AddBox("Tilted", {0, 0, 0}, {2, 2, 2});
  box->GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast({-5, 0, 0}, {1, 0, 0}, hit));
  // Turned by 45 degrees, the box of half size 1 points an edge at the ray, at x = -sqrt(2). The
  // hit comes after about 3.59. Either face beside that edge may be reported, so only the x part
  // of the normal is checked, about -0.71 for both.
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-3f);
  EXPECT_LT(hit.normal.x, 0.0f);
}

TEST_F(QueryTest, ZeroLengthSphereSweepReturnsTheOverlapsInQueryOrder) {
  AddBox("C", {0, 0, 0}, {1, 1, 1});
  AddSphere("A", {0.5f, 0, 0}, 0.5f);
  AddSphere("B", {0, 0.6f, 0}, 0.5f, true);
  AddSphere("Far", {9, 0, 0}, 0.5f);
  const std::vector<Collider*> overlaps = Physics().OverlapSphere({0, 0, 0}, 1.0f);
  // With length 0 every hit has distance 0, so distance cannot order them and the sweep must match
  // the overlap's order. Names and positions are deliberately not in sorted order: C, A, B.
  const std::vector<RaycastHit> sweeps = Physics().SphereCastAll({0, 0, 0}, 1.0f, {0, 0, 1}, 0.0f);
  ASSERT_EQ(overlaps.size(), 3u);
  // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(sweeps.size(), overlaps.size());
  for (size_t i = 0; i < overlaps.size(); ++i) {
    EXPECT_EQ(sweeps[i].collider.Get(), overlaps[i]);
    EXPECT_EQ(sweeps[i].distance, 0.0f);
  }
}

TEST_F(QueryTest, QueriesSeeMovedTransformsAndSkipDisabledColliders) {
  BoxCollider* box = AddBox("Mover", {0, 0, 0}, {1, 1, 1});
  box->GetTransform().SetPosition({10, 0, 0});  // no step in between
  EXPECT_TRUE(Physics().CheckSphere({10, 0, 0}, 0.1f));
  EXPECT_FALSE(Physics().CheckSphere({0, 0, 0}, 0.1f));
  box->SetEnabled(false);
  EXPECT_FALSE(Physics().CheckSphere({10, 0, 0}, 0.1f));
  EXPECT_FALSE(Physics().Raycast({10, 5, 0}, {0, -1, 0}));
  // Enabled again before the layer checks. Otherwise the miss on layer 0 could come from the
  // disabled collider and not from the mask.
  box->SetEnabled(true);
  box->GetGameObject().SetLayer(3);
  EXPECT_FALSE(Physics().CheckSphere({10, 0, 0}, 0.1f, LayerMask::FromLayer(0)));
  EXPECT_TRUE(Physics().CheckSphere({10, 0, 0}, 0.1f, LayerMask::FromLayer(3)));
}

TEST_F(QueryTest, QueriesSeeAControllerWhereItsLastMoveLeftIt) {
  // Both modes must agree: a controller's own Move has to reach queries even with automatic
  // syncing off and no SyncTransforms call.
  for (const bool autoSync : {true, false}) {
    SCOPED_TRACE(autoSync);
    Physics().SetAutoSyncTransforms(autoSync);
    CharacterController* cc = AddController("Walker", {0, 5, 0});
    Step();
    cc->Move({6, 0, 0});  // same phase, no step in between
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({6, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), cc);
    EXPECT_FALSE(Physics().CheckSphere({0, 5, 0}, 0.1f));
    EXPECT_TRUE(Physics().CheckSphere({6, 5, 0}, 0.1f));
    // Removed before the next pass; a walker left at (6, 5, 0) could answer the ray in place of
    // the new one.
    DestroyImmediate(&cc->GetGameObject());
  }
}

TEST_F(QueryTest, BoundsAndClosestPoints) {
  BoxCollider* box = AddBox("Box", {1, 2, 3}, {2, 2, 2});
  box->SetCenter({0, 1, 0});
  const Bounds b = box->GetBounds();
  // Position (1, 2, 3) plus the centre offset (0, 1, 0) gives (1, 3, 3).
  EXPECT_EQ(b.center, Vector3(1, 3, 3));
  EXPECT_EQ(b.extents, Vector3(1, 1, 1));
  EXPECT_EQ(box->ClosestPointOnBounds({5, 3, 3}), Vector3(2, 3, 3));
  SphereCollider* ball = AddSphere("Ball", {0, 0, 0}, 1.0f);
  EXPECT_EQ(ball->ClosestPoint({0, 3, 0}), Vector3(0, 1, 0));
  EXPECT_EQ(ball->ClosestPoint({0, 0.5f, 0}), Vector3(0, 0.5f, 0));
  // The bounds are the cube around the ball, so the result (1, 1, 0) lies outside the ball itself,
  // unlike that of ClosestPoint.
  EXPECT_EQ(ball->ClosestPointOnBounds({3, 3, 0}), Vector3(1, 1, 0));
  auto* capsule = Make("Capsule")->AddComponent<CapsuleCollider>();
  capsule->SetDirection(0);
  capsule->SetHeight(4.0f);
  capsule->SetRadius(0.5f);
  // Direction 0 lays the capsule along x. Its height includes the round ends, so the extent there
  // is 4 / 2 = 2 and not 2.5.
  EXPECT_EQ(capsule->GetBounds().extents, Vector3(2, 0.5f, 0.5f));
}

TEST_F(QueryTest, MeshAndTerrainAnswerRaysAndOverlaps) {
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  mesh->indices = {0, 2, 1, 0, 3, 2};
  GameObject* floor = Make("MeshFloor");
  floor->GetTransform().SetPosition({0, 1, 0});
  floor->AddComponent<MeshCollider>()->SetMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast({1, 4, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(hit.normal.y), 1.0f, 1e-3f);
  // The floor is at y = 1, so this probe is 0.2 above it and touches with radius 0.3; the next is
  // 0.5 above and does not.
  EXPECT_TRUE(Physics().CheckSphere({1, 1.2f, 1}, 0.3f));
  EXPECT_FALSE(Physics().CheckSphere({1, 1.5f, 1}, 0.3f));

  auto field = std::make_shared<HeightField>();
  field->samplesX = field->samplesZ = 3;
  // The middle one of the 3 by 3 samples is 1, which size.y = 2 scales to a peak of height 2. The
  // grid starts at the object's position, so the peak stands at x = 100 + 5, z = 5.
  field->heights = {0, 0, 0, 0, 1, 0, 0, 0, 0};
  field->size = {10, 2, 10};
  GameObject* terrain = Make("Terrain");
  terrain->GetTransform().SetPosition({100, 0, 0});
  terrain->AddComponent<TerrainCollider>()->SetHeightField(field);
  ASSERT_TRUE(Physics().Raycast({105, 10, 5}, {0, -1, 0}, hit));  // the peak, in the middle
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
  ASSERT_TRUE(Physics().Raycast({101, 10, 1}, {0, -1, 0}, hit));
  // Near the corner of the first cell the ground has barely begun to rise. The loose limit does
  // not depend on how heights are interpolated within a cell.
  EXPECT_LT(hit.point.y, 1.0f);
}

TEST_F(QueryTest, MalformedMeshIsRefused) {
  // Has to exist before SetMesh so that it catches the message, which must name the object.
  LogCapture capture;
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{0, 0, 0}};
  // Indices 1 and 2 point past the only vertex.
  mesh->indices = {0, 1, 2};
  Make("Broken")->AddComponent<MeshCollider>()->SetMesh(mesh);
  EXPECT_TRUE(capture.Contains("Broken"));
  // The probe encloses that vertex at the origin, so any part of the mesh that got in would be
  // found.
  EXPECT_FALSE(Physics().CheckSphere({0, 0, 0}, 5.0f));
}

}  // namespace
