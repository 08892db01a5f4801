/*
 * Runs the static NavMesh queries against the test level and compares the answers with positions
 * worked out from its boxes. The queries take no mesh argument: the fixture puts the baked mesh on
 * a surface before each test, and the queries find whatever surface is live. Expected edges lie
 * one agent radius, 0.5, away from the box faces, and the tolerances absorb the rounding of the
 * bake. The last two tests switch that surface off and on, and bake a second one away from it.
 */
#include "NavSurfaceFixture.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavMeshSurface.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using NavMeshQueryTest = navtest::NavSurfaceFixture;

TEST_F(NavMeshQueryTest, PathStatusByDestination) {
  struct Case {
    const char* what;
    Vector3 to;
    bool found;
    NavMeshPathStatus status;
  };
  // The block covers x 27..33 and the floor ends at x = 20, so a point on the block is on the mesh
  // but cannot be reached: a path is still found, with partial status. The last two points are too
  // far from any mesh to be matched to it, so nothing is found.
  const Case cases[] = {
      {"around the wall", {8, 0, 0}, true, NavMeshPathStatus::PathComplete},
      {"same side", {-8, 0, 8}, true, NavMeshPathStatus::PathComplete},
      {"unconnected block", {30, 2, 0}, true, NavMeshPathStatus::PathPartial},
      {"far off any mesh", {0, 0, 200}, false, NavMeshPathStatus::PathInvalid},
      {"high in the air", {0, 50, 5}, false, NavMeshPathStatus::PathInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshPath path;
    EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, c.to, NavMesh::AllAreas, path), c.found);
    EXPECT_EQ(path.status, c.status);
    // A failed query must leave no corners, and front() and back() below may not be called on an
    // empty list.
    if (!c.found) {
      EXPECT_TRUE(path.corners.empty());
      continue;
    }
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_NEAR(path.corners.front().x, -8.0f, 0.3f);
    if (c.status == NavMeshPathStatus::PathComplete) {
      EXPECT_LT(Vector3::Distance(path.corners.back(), c.to), 0.3f);
    } else {
      // Ends at the floor's edge nearest the block, short of it.
      EXPECT_LT(path.corners.back().x, 20.0f);
      // The floor ends at x = 20 and the agent radius draws the walkable edge in to about 19.5.
      // The lower bound leaves another metre for rounding.
      EXPECT_GT(path.corners.back().x, 18.5f);
    }
  }
}

TEST_F(NavMeshQueryTest, PathAroundTheWallIsLongerThanTheStraightLine) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
  // Any way round has to pass an end of the wall at z = 12 or -12. Two legs of sqrt(8*8 + 12*12) =
  // 14.4 make 28.8, less 0.5 of slack, against 16 for the straight line.
  EXPECT_GT(path.Length(), 2.0f * std::sqrt(8.0f * 8.0f + 12.0f * 12.0f) - 0.5f);
  for (const Vector3& corner : path.corners) {
    // The wall's half sizes 1 and 12 grow by the agent radius to 1.5 and 12.5. The limits are 0.1
    // smaller, so a corner that touches the grown outline still passes.
    EXPECT_FALSE(std::fabs(corner.x) < 1.4f && std::fabs(corner.z) < 12.4f) << "corner inside the wall";
  }
}

TEST_F(NavMeshQueryTest, AreaMaskWithoutTheWalkableAreaFindsNothing) {
  NavMeshPath path;
  // The mask admits area 3 alone. The same two points give a complete path under AllAreas, so the
  // mask is what makes this one fail.
  EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {-8, 0, 8}, 1 << 3, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestMeshPointWithinReach) {
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({5, 1.0f, 5}, hit, 2.0f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
  EXPECT_NEAR(hit.position.x, 5.0f, 0.01f);
  EXPECT_NEAR(hit.distance, 1.0f, 0.15f);
  EXPECT_TRUE(hit.hit);

  // The floor is 1 m below the point, so a reach of 0.5 misses it. The hit still holds the success
  // from above, and the failed call has to clear its flag.
  EXPECT_FALSE(NavMesh::SamplePosition({5, 1.0f, 5}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 100}, hit, 5.0f, NavMesh::AllAreas));
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheWallEdgeAndPassesOpenGround) {
  NavMeshHit hit;
  // Raycast returns true when something blocks the ray. The distance is measured from the start:
  // -1.5 - (-8) = 6.5.
  EXPECT_TRUE(NavMesh::Raycast({-8, 0, 0}, {8, 0, 0}, hit, NavMesh::AllAreas));
  // Wall face at x = -1, less the agent radius.
  EXPECT_NEAR(hit.position.x, -1.5f, 0.3f);
  EXPECT_NEAR(hit.distance, 6.5f, 0.3f);

  // An open ray returns false, yet still fills in the hit with the end point.
  EXPECT_FALSE(NavMesh::Raycast({-8, 0, 0}, {-8, 0, 8}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.z, 8.0f, 0.01f);
}

TEST_F(NavMeshQueryTest, ClosestEdgeIsTheWallFace) {
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::FindClosestEdge({-3, 0, 0}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.x, -1.5f, 0.3f);
  EXPECT_NEAR(hit.distance, 1.5f, 0.3f);
}

TEST_F(NavMeshQueryTest, DisabledSurfaceAnswersNoQueryUntilEnabledAgain) {
  holder->SetActive(false);
  NavMeshPath path;
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {-8, 0, 8}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 5}, hit, 2.0f, NavMesh::AllAreas));
  // Switching the object off drops the live instance. Switching it on again brings the mesh back
  // with no new SetData or build call.
  EXPECT_EQ(surface->GetInstance(), nullptr);

  holder->SetActive(true);
  EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {-8, 0, 8}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);

  surface->SetEnabled(false);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 5}, hit, 2.0f, NavMesh::AllAreas));
}

TEST_F(NavMeshQueryTest, SurfaceBuildsFromTaggedSourcesBelowIt) {
  GameObject* level = Make("Tagged level");
  GameObject* floor = Make("Floor", level);
  // The tagged floor spans x 95..105, well past the fixture's own level, which ends at x = 33.
  // Only the mesh built here can answer the query below.
  floor->GetTransform().SetPosition({100, 0, 0});
  auto* tag = floor->AddComponent<NavMeshSourceTag>();
  // Centre -0.1 plus half the height of 0.2 puts the top at y = 0, the height of the query points.
  tag->SetBox({0, -0.1f, 0}, {10, 0.2f, 10});
  auto* built = level->AddComponent<NavMeshSurface>();
  built->buildSettings = navtest::TestSettings();
  ASSERT_TRUE(built->BuildNavMesh());
  NavMeshPath path;
  EXPECT_TRUE(NavMesh::CalculatePath({98, 0, 0}, {102, 0, 3}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

}  // namespace
