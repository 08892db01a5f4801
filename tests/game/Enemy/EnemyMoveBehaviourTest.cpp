// Enemy locomotion: still while stunned, moved only while a plain-force
// knock-back has the agent off, gravity by game time, and the agent given
// back on landing.

#include "EnemyTestFixture.h"

#include "Human/BasicBehaviour.h"
#include "Human/Enemy/EnemyMoveBehaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vector3;

namespace enemytest {
namespace {

// Builds one enemy by hand and checks how its move behaviour and its nav mesh agent share control
// of it, reading velocity, position and the agent's enabled state after simulated time. MakeWalker
// wires the object and leaves the enemy and the agent in the two fields, so a test calls it before
// touching either. The walker starts either just above a floor or 20 m up with nothing beneath it,
// which separates the landing tests from those that need an endless fall.
class EnemyMoveBehaviourTest : public EnemyFixture {
 protected:
  EnemyMoveBehaviour* MakeWalker(bool ground) {
    if (ground) {
      engine::GameObject* floor = Make("ground");
      floor->SetLayer(13);
      // The box is 1 high and centred at -0.5, so its top lies at y = 0 and the walker starts 0.05
      // above it.
      floor->GetTransform().SetPosition(Vector3{0, -0.5f, 0});
      floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3{100, 1, 100});
    }
    engine::GameObject* go = Make("walker");
    // Kept inactive until the components point at each other, then activated and stepped once, so
    // a test receives a walker that has already run a frame.
    go->SetActive(false);
    go->GetTransform().SetPosition(Vector3{0, ground ? 0.05f : 20.0f, 0});
    enemy = go->AddComponent<enemy_jungle_0001>();
    enemy->Entity_Unique_ID = "walker";
    enemy->characterController = go->AddComponent<engine::CharacterController>();
    // The centre below is half this height, which puts the capsule's bottom at the object's
    // origin; change the two together.
    enemy->characterController->SetHeight(1.8f);
    enemy->characterController->SetCenter(Vector3{0, 0.9f, 0});  // the object stands at its feet
    auto* manager = go->AddComponent<BasicBehaviour>();
    manager->source_entity = enemy;
    auto* move = go->AddComponent<EnemyMoveBehaviour>();
    move->source_entity = enemy;
    enemy->basicBehavior = manager;
    enemy->moveBehaviour = move;
    agent = go->AddComponent<engine::NavMeshAgent>();
    go->SetActive(true);
    Step();
    return move;
  }
  enemy_jungle_0001* enemy = nullptr;
  engine::NavMeshAgent* agent = nullptr;
};

TEST_F(EnemyMoveBehaviourTest, GravityActsByGameTimeAtAnyFrameLength) {
  float reached[2];
  int i = 0;
  for (float dt : {1 / 60.0f, 1 / 30.0f}) {
    SetUp();
    EnemyMoveBehaviour* move = MakeWalker(false);
    // The frame run by MakeWalker may already have added fall speed; from zero, the expected value
    // is gravity times 0.5 s alone.
    move->_verticalVelocity = 0.0f;
    Simulate(0.5f, dt);
    reached[i++] = move->_verticalVelocity;
    EXPECT_NEAR(move->_verticalVelocity, move->Gravity * 0.5f, 0.3f) << dt;
    TearDown();
  }
  // 30 frames of 1/60 s and 15 of 1/30 s cover the same half second, so the two speeds must agree
  // far more closely than the 0.3 allowed above.
  EXPECT_NEAR(reached[0], reached[1], 1e-3f);
}

TEST_F(EnemyMoveBehaviourTest, StunnedOrImmuneToGravityItDoesNotFall) {
  EnemyMoveBehaviour* move = MakeWalker(false);
  // A value that is neither zero nor a result of falling shows that a stun freezes the velocity,
  // while gravity immunity, checked below, resets it to zero.
  move->_verticalVelocity = -1.0f;
  enemy->ApplyEffect(HumanStatus::Stunt);
  Simulate(0.3f);
  EXPECT_EQ(move->_verticalVelocity, -1.0f);
  enemy->ClearEffect(HumanStatus::Stunt);
  move->isImmuGravity = true;
  Step();
  EXPECT_EQ(move->_verticalVelocity, 0.0f);
}

TEST_F(EnemyMoveBehaviourTest, APlainForceKnockbackMovesItOnlyWhileTheAgentIsOff) {
  for (float dt : {1 / 60.0f, 1 / 30.0f}) {
    SCOPED_TRACE(dt);
    SetUp();
    EnemyMoveBehaviour* move = MakeWalker(false);  // in the air: it never lands here
    move->targetDirection = Vector3{0, 0, 3};      // normalised: only its direction counts
    move->speed = 2.0f;
    const float z0 = enemy->GetTransform().GetPosition().z;
    Simulate(0.3f, dt);
    EXPECT_EQ(enemy->GetTransform().GetPosition().z, z0) << "the agent walks it, not this";
    // The push points along x, so the z distance measured below comes from the walk direction
    // alone.
    enemy->DoKnockback(false, Vector3{1, 0, 0}, 12.0f, false, false, MyForceMode::OldForce);
    EXPECT_TRUE(move->isOldForceMode);
    EXPECT_FALSE(agent->IsEnabled());
    Simulate(0.5f, dt);
    // 2 m/s for 0.5 s gives 1 m; using the direction's length of 3 unnormalised would give 3 m.
    EXPECT_NEAR(enemy->GetTransform().GetPosition().z - z0, 1.0f, 0.04f) << "speed x time while the agent is off";
    TearDown();
  }
}

TEST_F(EnemyMoveBehaviourTest, LandingAfterAPlainForceKnockbackGivesTheAgentBackOnce) {
  EnemyMoveBehaviour* move = MakeWalker(true);
  // Time to settle on the floor, so that the later landing is a return to the ground and not the
  // first contact.
  Simulate(0.3f);
  ASSERT_TRUE(enemy->basicBehavior->isGrounded);
  enemy->DoKnockback(false, Vector3{1, 0, 0}, 12.0f, false, false, MyForceMode::OldForce);
  EXPECT_FALSE(agent->IsEnabled());
  Simulate(2.0f);
  EXPECT_TRUE(agent->IsEnabled()) << "landed after the push";
  EXPECT_TRUE(move->isDoneSetValue);
}

TEST_F(EnemyMoveBehaviourTest, AnArcKnockbackGivesTheAgentBackWhenItLands) {
  EnemyMoveBehaviour* move = MakeWalker(true);
  Simulate(0.3f);
  enemy->DoKnockback(false, Vector3{1, 0, 0}, 40.0f, false, true, MyForceMode::ParabolForce);
  // The plain-force flag stays off here, so the agent has to come back without it.
  EXPECT_FALSE(move->isOldForceMode);
  EXPECT_FALSE(agent->IsEnabled());
  Simulate(4.0f);
  EXPECT_TRUE(agent->IsEnabled());
  EXPECT_FALSE(enemy->IsEntityStartFallingAfterForceImpact);
}

}  // namespace
}  // namespace enemytest
