/*
 * Drives NavMeshAgent through a live world: an agent is placed on the mesh, given a destination,
 * and stepped while its path, velocity and position are checked. SetDestination only records a
 * request; the path appears in the next update, so tests step once before reading its status. The
 * fixture supplies the world, the level and its surface, with a wall between negative and positive
 * x that agents must walk round. Later tests cover several agents avoiding each other,
 * independence from frame length, and a very long path.
 */
#include "NavSurfaceFixture.h"

#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSourceGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Adds agent creation and a wait for arrival to the shared level fixture.
class NavMeshAgentTest : public navtest::NavSurfaceFixture {
 protected:
  NavMeshAgent* MakeAgent(const Vector3& at, float baseOffset = 0.0f) {
    GameObject* go = Make("Walker");
    // The position is set before the component is added, so the agent can find the mesh beneath it
    // as soon as it is enabled. The object sits baseOffset above the given point.
    go->GetTransform().SetPosition(at + Vector3(0, baseOffset, 0));
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->baseOffset = baseOffset;
    return agent;
  }

  // Steps until the agent stops short of its goal or the time runs out.
  float WalkUntilArrived(NavMeshAgent& agent, float seconds) {
    float t = 0.0f;
    for (; t < seconds; t += 0.02f) {
      Step(0.02f);
      // The speed test keeps an agent that is still rolling through the goal area from counting as
      // arrived.
      if (!agent.PathPending() && agent.RemainingDistance() <= agent.stoppingDistance + 0.05f &&
          agent.Velocity().Magnitude() < 0.05f) {
        break;
      }
    }
    // A result of seconds or more means the agent did not settle in time.
    return t;
  }
};

TEST_F(NavMeshAgentTest, PlacedOnTheMeshWhenEnabledNearIt) {
  // A height of 0.3 is close enough to snap down to the mesh; 30 is not, and that agent then
  // refuses destinations without leaving a request pending.
  NavMeshAgent* on = MakeAgent({-8, 0.3f, 0});
  NavMeshAgent* off = MakeAgent({-8, 30, 0});
  EXPECT_TRUE(on->IsOnNavMesh());
  EXPECT_NEAR(on->GetTransform().GetPosition().y, 0.0f, 0.15f);  // snapped onto the mesh
  EXPECT_FALSE(off->IsOnNavMesh());
  EXPECT_FALSE(off->SetDestination({-8, 0, 5}));
  EXPECT_FALSE(off->PathPending());
}

TEST_F(NavMeshAgentTest, PathIsPendingForExactlyOneUpdate) {
  NavMeshAgent* agent = MakeAgent({-8, 0, 0});
  // Without a request the distance is 0, whereas it is infinite while a path is pending. Callers
  // that test for arrival need to tell the two apart.
  EXPECT_EQ(agent->RemainingDistance(), 0.0f);  // nothing asked yet
  ASSERT_TRUE(agent->SetDestination({-8, 0, 8}));
  EXPECT_TRUE(agent->PathPending());
  EXPECT_FALSE(agent->HasPath());
  EXPECT_TRUE(std::isinf(agent->RemainingDistance()));
  Step();
  EXPECT_FALSE(agent->PathPending());
  EXPECT_TRUE(agent->HasPath());
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(agent->RemainingDistance(), 8.0f, 0.3f);
}

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinStoppingDistance) {
  NavMeshAgent* agent = MakeAgent({-8, 0, 0}, 1.0f);
  agent->speed = 6.0f;
  agent->acceleration = 20.0f;
  agent->stoppingDistance = 0.5f;
  const Vector3 goal(8, 0, 0);
  ASSERT_TRUE(agent->SetDestination(goal));
  Step();
  const float initial = agent->RemainingDistance();
  // The straight line is 16 long. Going by way of the wall's end at |z| = 12 takes about 2 * 14.4
  // = 28.8, so more than 25 proves a detour.
  EXPECT_GT(initial, 25.0f);
  float widest = 0.0f;
  // The step limit keeps a stuck agent from looping forever; the checks after the loop then report
  // it.
  for (int i = 0; i < 500 && agent->RemainingDistance() > agent->stoppingDistance; ++i) {
    Step();
    widest = std::max(widest, std::fabs(agent->GetTransform().GetPosition().z));
    EXPECT_LE(agent->Velocity().Magnitude(), agent->speed + 0.01f);
  }
  // The loop above ends as soon as the agent is near enough, possibly still moving, so this gives
  // it time to brake.
  WalkUntilArrived(*agent, 3.0f);
  EXPECT_LE(agent->RemainingDistance(), agent->stoppingDistance + 0.05f);
  const Vector3 at = agent->GetTransform().GetPosition();
  EXPECT_NEAR(at.y, 1.0f, 0.15f);  // base offset above the floor
  // Height is flattened out first, because the transform carries the base offset and the goal lies
  // on the floor.
  EXPECT_LT(Vector3::Distance(Vector3(at.x, 0, at.z), goal), 1.0f);
  EXPECT_GE(widest, 11.5f);  // it went round the wall's end
  // Arriving does not clear the path.
  EXPECT_TRUE(agent->HasPath());
}

TEST_F(NavMeshAgentTest, TurnsTowardsItsVelocity) {
  NavMeshAgent* agent = MakeAgent({-8, 0, -5});
  // At 720 degrees a second the quarter turn needs 0.125 seconds, well within the second simulated
  // below.
  agent->angularSpeed = 720.0f;
  agent->SetDestination({-8, 0, 5});  // due +z: forward
  // The agent starts facing right, so it has to turn to end up along its direction of travel,
  // which is identity.
  agent->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  Simulate(1.0f);
  EXPECT_LT(Quaternion::Angle(agent->GetTransform().GetRotation(), Quaternion::identity), 5.0f);

  agent->updateRotation = false;
  // The new goal lies off to the left, so the agent would turn if updateRotation were still on.
  agent->SetDestination({-15, 0, 5});
  const Quaternion before = agent->GetTransform().GetRotation();
  Simulate(0.5f);
  EXPECT_LT(Quaternion::Angle(agent->GetTransform().GetRotation(), before), 0.01f);
}

TEST_F(NavMeshAgentTest, PartialAndInvalidDestinations) {
  NavMeshAgent* agent = MakeAgent({15, 0, 0});
  // This point is on a block that the floor does not connect to. The path is therefore partial and
  // leads to the reachable spot nearest to it.
  agent->SetDestination({30, 2, 0});
  Step();
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
  EXPECT_TRUE(agent->HasPath());
  Simulate(4.0f);
  EXPECT_GT(agent->GetTransform().GetPosition().x, 18.5f);  // at the floor's edge nearest the block

  // Nothing walkable lies near this point, so the result is invalid and not partial: there is no
  // path, and the distance is infinite instead of 0.
  agent->SetDestination({0, 0, 300});
  Step();
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(agent->HasPath());
  EXPECT_TRUE(std::isinf(agent->RemainingDistance()));
}

TEST_F(NavMeshAgentTest, StoppedAgentKeepsItsPathAndBrakes) {
  NavMeshAgent* agent = MakeAgent({-8, 0, -8});
  agent->SetDestination({-8, 0, 8});
  Simulate(1.0f);
  ASSERT_GT(agent->Velocity().Magnitude(), 1.0f);
  agent->isStopped = true;
  Simulate(1.0f);
  EXPECT_LT(agent->Velocity().Magnitude(), 0.01f);
  EXPECT_TRUE(agent->HasPath());
  // Taken once the agent stands still, so any later change would mean that it crept forward while
  // stopped.
  const float remaining = agent->RemainingDistance();
  Simulate(0.5f);
  EXPECT_NEAR(agent->RemainingDistance(), remaining, 0.01f);
  // Clearing the flag is enough to resume; no new SetDestination is needed because the path was
  // kept.
  agent->isStopped = false;
  Simulate(0.5f);
  EXPECT_LT(agent->RemainingDistance(), remaining - 0.5f);

  // Unlike stopping, this discards the path and returns the agent to its state before any request,
  // with a distance of 0.
  agent->ResetPath();
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->RemainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, DisabledSurfacePutsItsAgentsOffTheMeshUntilItReturns) {
  NavMeshAgent* agent = MakeAgent({-8, 0, -8});
  agent->SetDestination({-8, 0, 8});
  Step();
  ASSERT_TRUE(agent->HasPath());
  // The holder carries the surface. Losing it takes effect at once, without a step, and drops the
  // path as well.
  holder->SetActive(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
  EXPECT_FALSE(agent->SetDestination({-8, 0, 0}));
  const Vector3 parked = agent->GetTransform().GetPosition();
  Simulate(0.5f);
  EXPECT_EQ(agent->GetTransform().GetPosition(), parked);  // nothing moves it

  holder->SetActive(true);
  // The agent gets back onto the mesh during an update, without being disabled and enabled again.
  Step();
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({-8, 0, 8}));
}

TEST_F(NavMeshAgentTest, DisabledAgentIsOffTheMeshAndReplacedWhenEnabled) {
  NavMeshAgent* agent = MakeAgent({-8, 0, -8});
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  // Moved by someone else (a knock-back) while disabled.
  agent->GetTransform().SetPosition({-5, 0.2f, -5});
  Simulate(0.2f);
  // The height of 0.2 must survive too: a disabled agent neither moves its transform nor snaps it
  // to the mesh.
  EXPECT_EQ(agent->GetTransform().GetPosition(), Vector3(-5, 0.2f, -5));
  // Enabling places the agent from the transform as it is now, so x is -5 and not the -8 it had
  // before.
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_NEAR(agent->NextPosition().x, -5.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, TeleportedTransformKeepsItsDestination) {
  NavMeshAgent* agent = MakeAgent({-8, 0, -8});
  agent->SetDestination({-8, 0, 8});
  Simulate(0.5f);
  agent->GetTransform().SetPosition({-15, 0, 0});
  Step();
  // NextPosition is the agent's own idea of where it is, and one step is enough for it to adopt a
  // transform moved from outside.
  EXPECT_NEAR(agent->NextPosition().x, -15.0f, 0.3f);
  EXPECT_TRUE(agent->HasPath());
  // From (-15, 0) to (-8, 8) is about 10.6 units, which the agent must cover in these 6 seconds
  // without a new request.
  Simulate(6.0f);
  EXPECT_LT(Vector3::Distance(agent->GetTransform().GetPosition(), {-8, 0, 8}), 0.6f);
}

TEST_F(NavMeshAgentTest, WarpMovesOntoTheMeshAndDropsThePath) {
  NavMeshAgent* agent = MakeAgent({-8, 0, -8});
  agent->SetDestination({-8, 0, 8});
  Step();
  // Warping works at once, without a step, and may cross the wall because nothing is walked.
  EXPECT_TRUE(agent->Warp({5, 0.5f, 5}));
  EXPECT_FALSE(agent->HasPath());
  EXPECT_NEAR(agent->GetTransform().GetPosition().x, 5.0f, 0.01f);
  // A warp to a point with no mesh nearby fails and leaves the agent on the mesh.
  EXPECT_FALSE(agent->Warp({0, 0, 500}));
  EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavMeshAgentTest, AgentPathQueryReportsReachability) {
  NavMeshAgent* agent = MakeAgent({-8, 0, 0});
  NavMeshPath path;
  // This query answers immediately, without a step. A partial path still returns true, so callers
  // must read the status to learn whether the goal can be reached.
  EXPECT_TRUE(agent->CalculatePath({8, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(agent->CalculatePath({30, 2, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->CalculatePath({8, 0, 0}, path));
  // The path object still held the partial result, so this also shows that a failed query
  // overwrites the status.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshAgentTest, ZeroTimeScaleFreezesAgentsButResolvesPaths) {
  NavMeshAgent* agent = MakeAgent({-8, 0, -8});
  // Path requests are served even when scaled time stands still, while movement depends on scaled
  // time.
  world->GetTime().timeScale = 0.0f;
  agent->SetDestination({-8, 0, 8});
  Simulate(0.5f);
  EXPECT_FALSE(agent->PathPending());
  EXPECT_NEAR(agent->GetTransform().GetPosition().z, -8.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, AgentsWalkingHeadOnPassWithoutOverlapping) {
  // Avoidance switches on only once the other is near: they must still swerve in time.
  NavMeshAgent* a = MakeAgent({-8.2f, 0, -9});
  NavMeshAgent* b = MakeAgent({-7.8f, 0, 9});
  a->SetDestination({-8.2f, 0, 9});
  b->SetDestination({-7.8f, 0, -9});
  float closest = 1e9f;
  for (int i = 0; i < 400; ++i) {
    Step(0.02f);
    const Vector3 d = a->NextPosition() - b->NextPosition();
    // Only the ground distance counts; height is left out.
    closest = std::min(closest, std::sqrt(d.x * d.x + d.z * d.z));
  }
  EXPECT_GE(closest, 0.9f);  // radii 0.5 each
  EXPECT_LT(Vector3::Distance(a->NextPosition(), {-8.2f, 0, 9}), 0.6f);
  EXPECT_LT(Vector3::Distance(b->NextPosition(), {-7.8f, 0, -9}), 0.6f);
}

// Far from the focus point agents sample avoidance coarsely; they must still
// swerve in time and arrive. Each case: where the focus is, and whether the
// pair (walking near x -8) should be sampled coarsely.
TEST_F(NavMeshAgentTest, FarFromTheFocusAgentsAvoidCheaplyAndStillArrive) {
  // One focus setup. When focus is false no focus point is set and point is ignored; cheap is the
  // sampling expected from both agents.
  struct Case {
    const char* name;
    bool focus;
    Vector3 point;
    bool cheap;
  };
  const Case cases[] = {{"no focus", false, {}, false},
                        {"focus beside the pair", true, {-8, 0, 0}, false},
                        {"focus across the level", true, {15, 0, 15}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The address differs from the array start for all rows but the first, whose world the test
    // framework has already set up. Rebuilding destroys the old world, so the system and agents
    // are fetched again below in each pass.
    if (&c != cases) {  // a fresh world and mesh for each case
      TearDown();
      SetUp();
    }
    NavigationSystem& system = world->GetOrAddSystem<NavigationSystem>();
    // Walking near x = -8, the pair stays about 9 units or less from the first focus point, but
    // more than 20 from the second.
    if (c.focus) system.SetFocusPoint(c.point, 10.0f);
    NavMeshAgent* a = MakeAgent({-8.2f, 0, -9});
    NavMeshAgent* b = MakeAgent({-7.8f, 0, 9});
    a->SetDestination({-8.2f, 0, 9});
    b->SetDestination({-7.8f, 0, -9});
    float closest = 1e9f;
    int sampled = 0, cheaply = 0;
    for (int i = 0; i < 400; ++i) {
      Step(0.02f);
      // The counters cover only the latest step, so they are summed here to get totals for the
      // walk.
      sampled += system.AvoidanceSampledLastStep();
      cheaply += system.AvoidanceSampledCheaplyLastStep();
      const Vector3 d = a->NextPosition() - b->NextPosition();
      closest = std::min(closest, std::sqrt(d.x * d.x + d.z * d.z));
    }
    EXPECT_GT(sampled, 0) << "they met, so they sampled";
    if (c.cheap) {
      // All samples must be of the expected kind; a mixture fails in either branch.
      EXPECT_EQ(cheaply, sampled);
    } else {
      EXPECT_EQ(cheaply, 0);
    }
    EXPECT_GE(closest, 0.9f);  // radii 0.5 each
    EXPECT_LT(Vector3::Distance(a->NextPosition(), {-8.2f, 0, 9}), 0.6f);
    EXPECT_LT(Vector3::Distance(b->NextPosition(), {-7.8f, 0, -9}), 0.6f);
  }
}

TEST_F(NavMeshAgentTest, AGroupSentToOnePointGoesRoundTheWallWithoutOverlapping) {
  std::vector<NavMeshAgent*> group;
  for (int i = 0; i < 12; ++i) {
    // The group starts as a grid of 4 by 3, 1.2 apart, so no two agents overlap at first. The
    // integer division i / 4 picks the row: agent 5 stands at (-12.8, -2.8).
    NavMeshAgent* agent =
        MakeAgent({-14.0f + 1.2f * static_cast<float>(i % 4), 0, -4.0f + 1.2f * static_cast<float>(i / 4)});
    agent->SetDestination({8, 0, 0});
    group.push_back(agent);
  }
  float closest = 1e9f;
  for (int step = 0; step < 1000; ++step) {
    Step(0.02f);
    for (size_t i = 0; i < group.size(); ++i) {
      // Starting at i + 1 visits each of the 66 pairs once and never compares an agent with
      // itself.
      for (size_t j = i + 1; j < group.size(); ++j) {
        const Vector3 d = group[i]->NextPosition() - group[j]->NextPosition();
        closest = std::min(closest, std::sqrt(d.x * d.x + d.z * d.z));
      }
    }
  }
  EXPECT_GE(closest, 0.8f);  // radii 0.5 each; pushes may close a little of it
  for (NavMeshAgent* agent : group) {
    // Twelve agents cannot share one point, so the limit leaves room for the crowd around it.
    EXPECT_LT(Vector3::Distance(agent->NextPosition(), {8, 0, 0}), 3.5f) << "all crowd round the goal";
    EXPECT_GT(agent->NextPosition().x, 1.0f) << "past the wall";
  }
}

TEST_F(NavMeshAgentTest, ThirtyAndSixtyFramesASecondWalkTheSameWay) {
  // Round the wall to a stop: arrival time and place must not follow the frame length.
  struct Walk {
    float seconds = 0.0f;
    Vector3 end;
  };
  // Rebuilds the world for each run so that both start from the same state and differ only in dt.
  const auto walk = [&](float dt) {
    TearDown();
    SetUp();
    NavMeshAgent* agent = MakeAgent({-8, 0, -3});
    agent->stoppingDistance = 0.3f;
    agent->SetDestination({8, 0, 3});
    Walk w;
    for (; w.seconds < 20.0f; w.seconds += dt) {
      Step(dt);
      if (!agent->PathPending() && agent->RemainingDistance() <= 0.35f && agent->Velocity().Magnitude() < 0.05f) break;
    }
    w.end = agent->NextPosition();
    return w;
  };
  const Walk slow = walk(1.0f / 30.0f);
  const Walk fast = walk(1.0f / 60.0f);
  // A walk that never settles runs to the 20 second limit. Without this check two such runs would
  // agree with each other and pass.
  EXPECT_LT(slow.seconds, 19.0f);
  EXPECT_NEAR(slow.seconds, fast.seconds, 0.05f * fast.seconds);
  EXPECT_LT(Vector3::Distance(slow.end, fast.end), 0.2f);
}

TEST(NavMeshAgentLongPathTest, APathLongerThanACorridorHoldsIsWalkedToItsEnd) {
  // A 1.2 km strip in 4 m tiles: the path crosses more than 255 polygons.
  engine::NavMeshSourceGeometry strip;
  // The box is centred at -0.1 and 0.2 thick, so its top lies at y = 0.
  strip.AddBox({0, -0.1f, 0}, {1200, 0.2f, 3});
  NavMeshBuildSettings settings = navtest::TestSettings();
  // At 4 m a tile the strip is about 300 tiles long, and a path needs at least one polygon in each
  // tile it crosses.
  settings.tileSize = 16;
  NavMeshDataResult built = NavMeshBuilder::Build(strip, settings, "strip");
  ASSERT_TRUE(built.Ok()) << built.error;
  World world;
  world.MakeCurrent();
  world.CreateGameObject("Strip")->AddComponent<NavMeshSurface>()->SetData(built.data);
  GameObject* go = world.CreateGameObject("Runner");
  go->GetTransform().SetPosition({-595, 0, 0});
  auto* agent = go->AddComponent<NavMeshAgent>();
  // At 50 a second the 1190 units take about 24 seconds, which fits the 30 simulated below; the
  // high acceleration loses little time at either end.
  agent->speed = 50.0f;
  agent->acceleration = 100.0f;
  ASSERT_TRUE(agent->SetDestination({595, 0, 0}));
  world.Frame(0.02f);
  ASSERT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
  NavMeshPath path;
  ASSERT_TRUE(agent->CalculatePath({595, 0, 0}, path));
  world.Simulate(30.0f, 0.02f);
  EXPECT_LT(Vector3::Distance(agent->NextPosition(), {595, 0, 0}), 0.5f);
}

}  // namespace
