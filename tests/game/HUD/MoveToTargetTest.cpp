// Auto-walk on a floor's navigation mesh: arrival, the stick and the buttons
// stopping it, and no walk off the mesh.
#include "AttackInputFixture.h"

#include "Human/MoveBehaviour.h"
#include "Human/Player/MoveToTarget.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/NavMeshSurface.h"

namespace attacktest {
namespace {

// Puts a navigation mesh under the shared player and adds the walker, its agent and the move
// behaviour. A walk takes movement away from the controller while it runs, so tests check that it
// is given back at the end.
class AutoWalk : public AttackInputFixture {
 protected:
  static void SetUpTestSuite() {
    engine::NavMeshSourceGeometry floor;
    // Centred at -0.1 and 0.2 thick, the slab has its top at y 0, the height at which the player
    // stands.
    floor.AddBox(Vector3(0, -0.1f, 0), Vector3(40, 0.2f, 40));
    engine::NavMeshBuildSettings s;
    s.cellSize = 0.25f;
    s.cellHeight = 0.1f;
    engine::NavMeshDataResult built = engine::NavMeshBuilder::Build(floor, s, "floor");
    ASSERT_TRUE(built.Ok()) << built.error;
    Mesh() = built.data;
  }
  static void TearDownTestSuite() { Mesh().reset(); }
  // Built once for the suite and handed to each test's surface as const data, so no test can
  // change it for the next.
  static std::shared_ptr<const engine::NavMeshData>& Mesh() {
    static std::shared_ptr<const engine::NavMeshData> mesh;
    return mesh;
  }

  void SetUp() override {
    AttackInputFixture::SetUp();
    Make("floor-mesh")->AddComponent<engine::NavMeshSurface>()->SetData(Mesh());
    move = player->GetGameObject().AddComponent<game::MoveBehaviour>();
    move->runSpeed = 6.0f;
    player->moveBehaviour = move;
    agent = player->GetGameObject().AddComponent<engine::NavMeshAgent>();
    // Off at rest, while the controller moves the player. The knock-back test switches it off
    // again mid-walk, which has to end the walk.
    agent->SetEnabled(false);
    player->Entity_navmeshAgent = agent;
    walker = player->GetGameObject().AddComponent<game::MoveToTarget>();
    walker->player = player;
    Step();
  }

  engine::Vector3 Where() const { return player->GetTransform().GetPosition(); }

  game::MoveBehaviour* move = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  game::MoveToTarget* walker = nullptr;
};

TEST_F(AutoWalk, WalksAtRunSpeedUntilWithinOneUnit) {
  EXPECT_FLOAT_EQ(agent->speed, 6.0f);
  walker->MoveToTargetPosition({10, 0, 0});
  EXPECT_TRUE(walker->IsWalking());
  EXPECT_FALSE(move->isCanCharacterControllerMove);
  // The limit of 400 steps makes a stuck walk fail instead of hanging. At 6 units a second, the 9
  // units to the stopping distance take about 1.5 seconds.
  ASSERT_GT(StepUntil([&] { return !walker->IsWalking(); }, 400), 0);
  EXPECT_LE((Where() - Vector3{10, 0, 0}).Magnitude(), 1.5f);
  EXPECT_TRUE(move->isCanCharacterControllerMove);
}

TEST_F(AutoWalk, DoesNotStartOffTheMesh) {
  player->GetTransform().SetPosition({200, 0, 200});
  Step();
  walker->MoveToTargetPosition({10, 0, 0});
  EXPECT_FALSE(walker->IsWalking());
  // A refused walk must leave the controller its movement, or the player would be stuck with
  // nothing moving it.
  EXPECT_TRUE(move->isCanCharacterControllerMove);
}

TEST_F(AutoWalk, AnAgentSwitchedOffByAKnockBackGivesTheControllerBack) {
  walker->MoveToTargetPosition({15, 0, 0});
  Steps(5);
  ASSERT_TRUE(walker->IsWalking());
  // What a knock-back or a carry does to the agent of the entity it moves.
  agent->SetEnabled(false);
  Step();
  EXPECT_FALSE(walker->IsWalking());
  EXPECT_TRUE(move->isCanCharacterControllerMove) << "the player is not left unable to move";
}

TEST_F(AutoWalk, SetCancelMovingDoesNothingWhileNoWalkRuns) {
  walker->SetCancelMoving();
  // The request must not be kept, since it could otherwise cancel the next walk.
  EXPECT_FALSE(walker->CancelMoving);
}

TEST_F(AutoWalk, TouchingTheMovementStickStopsTheWalk) {
  StickParts parts;
  auto* stick = MakeStick<game::VariableJoystick>("move", {0, 0}, {250, 250}, true, &parts);
  // The press reaches the walk through this link; the manager's moveJoystick below is the other
  // route, which goes by how far the stick is pushed.
  stick->move_to_target = walker;
  manager->moveJoystick = stick;
  Step();
  walker->MoveToTargetPosition({15, 0, 0});
  Steps(20);
  ASSERT_TRUE(walker->IsWalking());
  const float walked = Where().x;
  EXPECT_GT(walked, 0.5f);
  // A press without a drag already stops it, before the stick moves at all.
  Press(ScreenOf(*parts.root));
  EXPECT_FALSE(walker->IsWalking());
  EXPECT_TRUE(move->isCanCharacterControllerMove);
  Release();
}

TEST_F(AutoWalk, MovingTheStickStopsTheWalk) {
  // A bare stick off the canvas with no link to the walker: the walk can stop here by the stick's
  // value alone, and a push of 0.2 has to be enough.
  auto* stick = Make("stick")->AddComponent<game::JoystickBase>();
  manager->moveJoystick = stick;
  walker->MoveToTargetPosition({15, 0, 0});
  Steps(5);
  ASSERT_TRUE(walker->IsWalking());
  stick->input = {0.0f, 0.2f};
  Step();
  EXPECT_FALSE(walker->IsWalking());
}

TEST_F(AutoWalk, PressingTheAttackButtonStopsTheWalk) {
  skilltest::JournalDef* d = MakeDefinition("punch");
  MakeAttackButton(*d, *MakePlayerSkill(*d, "punch"));
  attack->move_to_target = walker;
  walker->MoveToTargetPosition({15, 0, 0});
  Steps(5);
  ASSERT_TRUE(walker->IsWalking());
  Press(ScreenOf(*attackParts.root));
  EXPECT_FALSE(walker->IsWalking());
  Release();
}

// --- From an input script ---------------------------------------------------------

TEST_F(AttackInputFixture, AScriptedPressOnTheAttackButtonSoftLocksTheEnemyAndAttacks) {
  skilltest::JournalDef* d = MakeDefinition("punch", 0.3f, 0.4f, 0.5f);
  skilltest::JournalSkill* punch = MakePlayerSkill(*d, "punch");
  MakeAttackButton(*d, *punch);
  // By the near search's score of angle plus four times distance, this one gets 15 + 16 = 31 and
  // the one behind 170 + 8 = 178; the lower score is chosen.
  skilltest::Fighter* enemy = MakeEnemy("enemy", At(-15, 4));
  MakeEnemy("behind", At(170, 2));
  const Vector2 at = ScreenOf(*attackParts.root);
  const std::string text =
      "# press and release the attack button\n"
      "{\"frame\": 5, \"event\": \"touch_down\", \"finger\": 0, \"x\": " +
      std::to_string(at.x) + ", \"y\": " + std::to_string(at.y) +
      "}\n"
      "{\"frame\": 9, \"event\": \"touch_up\", \"finger\": 0}\n";
  engine::InputScriptResult script = engine::InputScript::Parse(text, "attack.jsonl");
  ASSERT_TRUE(script.Ok()) << script.Error();
  auto& inputSystem = world->GetOrAddSystem<engine::InputSystem>();
  inputSystem.PlayScript(std::move(script).Value());
  // Waiting for the script's end as well as the start puts the release at frame 9 before the
  // checks, so the single start below also covers letting go.
  ASSERT_GT(StepUntil([&] { return inputSystem.IsScriptFinished() && punch->starts > 0; }, 40), 0);
  EXPECT_EQ(lock->soft_targeted_entity.Get(), enemy);
  EXPECT_EQ(punch->starts, 1);
  EXPECT_EQ(player->Entity_SBOP_Playing.Get(), punch);
}

}  // namespace
}  // namespace attacktest
