// Patrol and reachability on a flat navigation mesh.

#include "TreeTaskFixture.h"

#include "NPC_Behaviour_Tree/CustomPatrolWithAnimation.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/NavMeshSurface.h"

using engine::TaskStatus;
using engine::Vector3;

namespace treetest {
namespace {

// Walks an enemy over a flat floor whose navigation mesh is built afresh for each test. The patrol
// tests share a helper that steps the world and turns the task's internal state into a list of
// chosen waypoints, which they then check for order and repeats. The reachability test uses the
// same mesh but ticks its tree directly, with the target first on the floor and then far outside
// it.
class PatrolTaskTest : public TreeTaskFixture {
 protected:
  void SetUp() override {
    TreeTaskFixture::SetUp();
    engine::NavMeshSourceGeometry floor;
    floor.AddBox({0, -0.1f, 0}, {20, 0.2f, 20});
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 0.25f;
    engine::NavMeshDataResult built = engine::NavMeshBuilder::Build(floor, settings, "floor");
    // A fatal failure here makes the test framework skip the test body, so no test runs without a
    // mesh.
    ASSERT_TRUE(built.Ok()) << built.error;
    Make("NavMesh")->AddComponent<engine::NavMeshSurface>()->SetData(built.data);
  }

  // An enemy with an agent patrolling `points`, pausing 0.1 s at each; the
  // waypoint it heads for at the start and after every choice, over `frames` frames.
  std::vector<int> Patrol(const std::vector<Vector3>& points, bool random, int frames) {
    TestEnemy* enemy = MakeEnemy("walker", {0, 0, 0}, -1);
    auto* agent = enemy->GetGameObject().AddComponent<engine::NavMeshAgent>();
    // At 40 the agent reaches the patrol speed of 6 in about 0.15 s, so little of the frame budget
    // goes on speeding up.
    agent->acceleration = 40.0f;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    for (size_t i = 0; i < points.size(); ++i) {
      engine::GameObject* point = Make("point" + std::to_string(i));
      point->GetTransform().SetPosition(points[i]);
      waypoints.emplace_back(&point->GetTransform());
    }
    engine::BehaviorTree* tree = Attach(
        enemy->GetGameObject(), OneTask("CustomPatrolWithAnimation",
                                        std::string(R"("m_Waypoints": {"variable": "Points"}, "m_RandomPatrol": )") +
                                            (random ? "true" : "false") +
                                            R"(, "speed": 6, "arriveDistance": 0.3, "m_WaypointPauseDuration": 0.1)",
                                        R"({"name": "Points", "type": "TransformList", "value": []})"));
    EXPECT_NE(tree, nullptr);
    // The empty list makes the callers' size assertions stop them before they read an entry.
    if (!tree) return {};
    // The tree text declares the list empty because the waypoints are scene objects. They are
    // filled in by name once the tree is attached.
    SetVar(*tree, "Points", waypoints);
    auto* patrol = tree->FindTask<game::CustomPatrolWithAnimation>();
    std::vector<int> visits;
    bool paused = false;
    for (int f = 0; f < frames; ++f) {
      Step();
      if (f == 0) visits.push_back(patrol->m_WaypointIndex);
      // A reached time of zero or more marks a pause in progress; a negative one means the walker
      // is under way.
      const bool pausing = patrol->m_WaypointReachedTime >= 0.0f;
      // Only the change from pausing to not pausing counts: frames reading no, yes, yes, no add
      // one entry, on the fourth. The index is added even if unchanged, which the one-point test
      // relies on.
      if (paused && !pausing) visits.push_back(patrol->m_WaypointIndex);  // the pause ended in a choice
      paused = pausing;
    }
    return visits;
  }
};

TEST_F(PatrolTaskTest, RandomPatrolOverTwoPointsAlternates) {
  // Both points lie 4 units from the start, so the expected first index 0 is the earlier of two
  // equal distances.
  const std::vector<int> visits = Patrol({{4, 0, 0}, {-4, 0, 0}}, true, 600);
  ASSERT_GE(visits.size(), 4u) << "the walker reaches its points";
  EXPECT_EQ(visits.front(), 0) << "it starts at the nearer point";
  // With two points, never repeating means strict alternation: 0, 1, 0, 1. A free random pick
  // would soon choose the same point twice.
  for (size_t i = 1; i < visits.size(); ++i) EXPECT_NE(visits[i], visits[i - 1]) << "visit " << i;
}

TEST_F(PatrolTaskTest, OnePointKeepsTheWalkerThereAndNoPointsFail) {
  const std::vector<int> stays = Patrol({{3, 0, 2}}, true, 200);
  // Three entries are the starting choice plus two finished pauses.
  ASSERT_GE(stays.size(), 3u) << "it pauses and chooses again and again";
  for (int index : stays) EXPECT_EQ(index, 0);
  engine::GameObject* points = Make("empty");
  // The object gets an agent, so the missing waypoints are what the failure comes down to.
  points->AddComponent<engine::NavMeshAgent>();
  engine::BehaviorTree* tree = Attach(*points, OneTask("CustomPatrolWithAnimation", ""));
  ASSERT_NE(tree, nullptr);
  Step();
  EXPECT_EQ(Tick(*tree), TaskStatus::Failure) << "no waypoints";
}

TEST_F(PatrolTaskTest, ReachabilityOnTheMesh) {
  TestEnemy* enemy = MakeEnemy("walker", {0, 0, 0}, -1);
  enemy->GetGameObject().AddComponent<engine::NavMeshAgent>();
  Target* target = MakeTarget("target", {5, 0, 5}, -1);
  engine::BehaviorTree* tree =
      Attach(enemy->GetGameObject(), OneTask("IsCanReachableTarget", R"("target": {"variable": "Target"})",
                                             R"({"name": "Target", "type": "EntityBase", "value": null})"));
  ASSERT_NE(tree, nullptr);
  SetVar(*tree, "Target", engine::Ref<game::EntityBase>(target));
  Step();
  Step();
  EXPECT_EQ(Tick(*tree), TaskStatus::Success) << "on the mesh and reachable";
  // No step separates the move from the tick, so the task has to judge the target's new position,
  // not an earlier answer.
  target->GetTransform().SetPosition({60, 0, 60});
  EXPECT_EQ(Tick(*tree), TaskStatus::Failure) << "off the mesh: no complete path";
}

}  // namespace
}  // namespace treetest
