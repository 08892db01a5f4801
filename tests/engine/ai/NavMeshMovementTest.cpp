/*
 * Runs a movement task on a real navigation mesh and checks that it drives the object's
 * NavMeshAgent, applies its own settings for the run and puts the agent's back afterwards. The
 * fixture bakes a floor and registers a small task derived from NavMeshMovement; the tests then
 * start a tree around it and tick until it arrives or a limit is reached.
 */
#include "TestTasks.h"

#include "engine/ai/NavMeshMovement.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/NavMeshSurface.h"

using namespace engine;

namespace {

// The kind of task a game derives: walk to a point, succeed on arrival.
class WalkTo : public NavMeshMovement {
 public:
  SharedVector3 target;
  void OnStart() override {
    NavMeshMovement::OnStart();
    SetDestination(target.Value());
  }
  TaskStatus OnUpdate() override { return HasArrived() ? TaskStatus::Success : TaskStatus::Running; }
};

class NavMeshMovementTest : public aitest::TreeFixture {
 protected:
  void SetUp() override {
    TreeFixture::SetUp();
    // SetUp runs for each test but the task registry is global, so a static initializer registers
    // the task once per process. AddFields adds the inherited movement settings, such as speed, to
    // the task's own target.
    static bool registered = [] {
      NavMeshMovement::AddFields(TaskRegistry::Global().Register<WalkTo>("WalkTo").Field("target", &WalkTo::target));
      return true;
    }();
    (void)registered;
    NavMeshSourceGeometry floor;
    floor.AddBox({0, -0.1f, 0}, {20, 0.2f, 20});
    NavMeshBuildSettings settings;
    settings.cellSize = 0.25f;
    NavMeshDataResult built = NavMeshBuilder::Build(floor, settings, "floor");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // mesh.
    ASSERT_TRUE(built.Ok()) << built.error;
    Make("NavMesh")->AddComponent<NavMeshSurface>()->SetData(built.data);
  }
};

TEST_F(NavMeshMovementTest, WalksToTheTargetThenStopsAndRestoresTheAgent) {
  BehaviorTree* tree = MakeTree(R"({
    "variables": [{"name": "Goal", "type": "Vector3", "value": [5, 0, 5]}],
    "root": {"type": "WalkTo", "fields": {"target": {"variable": "Goal"}, "speed": 4, "angularSpeed": 360,
                                          "arriveDistance": 0.3, "updateRotation": false}}})",
                                /*start=*/false);
  auto* agent = tree->GetGameObject().AddComponent<NavMeshAgent>();
  // Differs from the task's 4, so both the override and the later restore can be seen. The tree is
  // created unstarted to let the agent be set up first.
  agent->speed = 1.5f;
  agent->acceleration = 30.0f;
  tree->EnableBehavior();
  Tick();
  EXPECT_FLOAT_EQ(agent->speed, 4.0f);  // applied at the run's start
  EXPECT_FALSE(agent->updateRotation);
  float fastest = 0.0f;
  // The limit, 6 s at 0.02 s a tick, turns a walk that never arrives into a failed expectation
  // instead of a hang.
  for (int i = 0; i < 300 && tree->ExecutionStatus() == TaskStatus::Running; ++i) {
    Tick();
    fastest = std::max(fastest, agent->Velocity().Magnitude());
  }
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
  EXPECT_GT(fastest, 3.0f);  // it ran at the task's speed, not the agent's 1.5
  EXPECT_LE(Vector3::Distance(agent->NextPosition(), {5, 0, 5}), 0.35f);
  EXPECT_TRUE(agent->isStopped);        // stopOnTaskEnd
  EXPECT_FLOAT_EQ(agent->speed, 1.5f);  // restored
  EXPECT_TRUE(agent->updateRotation);
  Step();
  Step();
  EXPECT_LT(agent->Velocity().Magnitude(), 1.0f);
}

TEST_F(NavMeshMovementTest, WithoutAnAgentTheTaskNeverArrives) {
  LogCapture capture;
  BehaviorTree* tree = MakeTree(R"({"root": {"type": "WalkTo", "fields": {"target": [1, 0, 1]}}})");
  for (int i = 0; i < 10; ++i) Tick();
  // If a missing agent counted as arrived, the task would have succeeded on the first tick.
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
  EXPECT_TRUE(capture.Contains("no NavMeshAgent"));
}

}  // namespace
