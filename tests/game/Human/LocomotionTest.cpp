// The behaviour manager and the move behaviour: turning, jumping, gravity and
// landing, water, the teleport freeze, the stick's dead band, overriding,
// footsteps and friction, and the same path at 30 and 60 fps.

#include "LocomotionTestFixture.h"

#include "Environment/WaterController.h"
#include "Human/GenericBehaviour.h"
#include "Inventory/ItemUIElement.h"
#include "Items/ItemBase_SO.h"
#include "Skills/SBOP_PracticeSkill.h"
#include "Skills/SkillBaseObjectPart.h"
#include "_Global/GlobalAnimIDs.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicMaterial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace locotest {
namespace {

using engine::Vector3;

const float kJumpSpeed = std::sqrt(60.0f);

struct TurnCase {
  float facing;
  Vector3 target;
  float expected;
};

class TurningTest : public LocomotionFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurningTest, TurnsByAtMostTheLimitTheShortWay) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  const TurnCase c = GetParam();
  SetYaw(c.facing);
  move->RotateToDirection(c.target);
  EXPECT_NEAR(Yaw(), c.expected, 1e-3f);
  EXPECT_EQ(manager->GetLastDirection().x, c.target.x);
  EXPECT_EQ(manager->GetLastDirection().z, c.target.z);
}

const float kRad = 3.14159265358979f / 180.0f;

INSTANTIATE_TEST_SUITE_P(
    Yaw, TurningTest,
    ::testing::Values(TurnCase{0.0f, {1, 0, 0}, 0.5f},                                          // toward 90
                      TurnCase{0.0f, {std::sin(0.3f * kRad), 0, std::cos(0.3f * kRad)}, 0.3f},  // within the limit
                      TurnCase{350.0f, {std::sin(10 * kRad), 0, std::cos(10 * kRad)}, 350.5f},  // through 0, +20
                      TurnCase{5.0f, {std::sin(-10 * kRad), 0, std::cos(-10 * kRad)}, 4.5f},    // through 0, -15
                      TurnCase{0.2f, {std::sin(-0.2f * kRad), 0, std::cos(-0.2f * kRad)}, 359.8f},
                      TurnCase{90.0f, {-1, 0, 0}, 90.5f}));  // exactly opposite: the positive way

TEST_F(LocomotionFixture, InstantRotationTurnsAtOnceAndZeroFacesNorth) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  move->InstantRotateToDirection({-1, 0, 0});
  EXPECT_NEAR(Yaw(), 270.0f, 1e-3f);
  EXPECT_EQ(manager->GetLastDirection().x, -1.0f);
  move->InstantRotateToDirection({0, 0, 0});
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
}

TEST_F(LocomotionFixture, JumpDoubleJumpAndNoThirdUntilLanding) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  ASSERT_TRUE(manager->isGrounded);
  ASSERT_EQ(move->jump_count, 0);
  move->Jump();
  EXPECT_NEAR(move->_verticalVelocity, kJumpSpeed, 1e-4f);
  EXPECT_NEAR(move->_verticalVelocity, 7.75f, 0.01f);
  EXPECT_EQ(move->jump_count, 1);
  EXPECT_TRUE(animator->GetBool("Jump"));
  EXPECT_EQ(manager->behaviourLocked, game::GenericBehaviour::kMove);
  EXPECT_EQ(manager->lastFriction, 0.0f);
  EXPECT_EQ(sounds->Count("jump"), 1);

  Frames(20);  // rising
  EXPECT_GT(Position().y, 1.0f);
  EXPECT_FALSE(manager->isGrounded);
  move->Jump();
  EXPECT_EQ(move->jump_count, 2);
  EXPECT_NEAR(move->_verticalVelocity, kJumpSpeed, 1e-4f);
  EXPECT_EQ(sounds->Count("double_jump"), 1);
  Step(kDt);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, engine::Animator::StringToHash("double_jump"));

  move->Jump();  // a third press in the air does nothing
  EXPECT_EQ(move->jump_count, 2);
  EXPECT_EQ(sounds->Count("double_jump"), 1);

  Frames(180);  // lands
  EXPECT_TRUE(manager->isGrounded);
  EXPECT_EQ(move->jump_count, 0);
  EXPECT_FALSE(animator->GetBool("Jump"));
  EXPECT_EQ(manager->behaviourLocked, 0);
  EXPECT_EQ(manager->lastFriction, 0.6f);
  EXPECT_TRUE(dust->IsPlaying());
  move->Jump();  // and may jump again
  EXPECT_EQ(move->jump_count, 1);
}

TEST_F(LocomotionFixture, JumpPeaksAtTheJumpHeight) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  const float start = Position().y;
  move->Jump();
  float peak = start;
  for (int i = 0; i < 120; ++i) {
    Step(kDt);
    peak = std::max(peak, Position().y);
  }
  // v^2 / 2g = 60 / 40 = 1.5, plus what the steps add over the exact arc: half
  // a step of speed over the rise, and one step at full speed while the ground
  // check still sees the ground under the feet (no gravity while latched).
  EXPECT_NEAR(peak - start, 1.5f + kJumpSpeed / 120.0f + kJumpSpeed / 60.0f, 0.01f);
}

TEST_F(LocomotionFixture, OneJumpFromWaterTakesTheCharacterOutOfIt) {
  MakeCharacter({0, 5, 0}, false);
  player->InWater = true;
  move->RemoveGravity();
  animator->SetBool("InWater", true);
  Frames(10);
  EXPECT_EQ(move->jump_count, 0);
  EXPECT_NEAR(Position().y, 5.0f, 1e-4f);  // floats: no gravity in water
  move->Jump();
  EXPECT_FALSE(player->InWater);
  EXPECT_FALSE(animator->GetBool("InWater"));
  EXPECT_EQ(move->jump_count, 1);
  EXPECT_EQ(move->max_jump_count, 0);
  EXPECT_EQ(sounds->Count("water_out"), 1);
  EXPECT_NEAR(move->_verticalVelocity, kJumpSpeed, 1e-4f);
  move->Jump();  // no double jump out of water
  EXPECT_EQ(move->jump_count, 1);
  EXPECT_EQ(sounds->Count("double_jump"), 0);
}

TEST_F(LocomotionFixture, WaterVolumeStartsAndEndsTheSwimForThePlayer) {
  MakeGround(-10.0f);
  engine::GameObject* sea = Make("sea");
  sea->GetTransform().SetPosition({0, -3, 0});
  auto* box = sea->AddComponent<engine::BoxCollider>();
  box->SetSize({50, 6, 50});
  box->SetTrigger(true);
  sea->AddComponent<game::WaterController>();
  MakeCharacter({0, 2, 0}, false);
  for (int i = 0; i < 120 && !player->InWater; ++i) Step(kDt);
  ASSERT_TRUE(player->InWater);
  EXPECT_TRUE(animator->GetBool("InWater"));
  EXPECT_EQ(move->Gravity, 0.0f);
  Frames(10);
  EXPECT_EQ(sounds->Count("water_in"), 1);  // the fall ended in a splash
  const float floating = Position().y;
  Frames(60);
  EXPECT_NEAR(Position().y, floating, 1e-4f);
  move->Jump();
  for (int i = 0; i < 60 && move->Gravity == 0.0f; ++i) Step(kDt);
  EXPECT_EQ(move->Gravity, -20.0f);  // left the volume: gravity is back
  EXPECT_FALSE(player->InWater);
}

TEST_F(LocomotionFixture, WaterVolumeHurtsAFruitEatingPlayerUntilItLeaves) {
  MakeGround(-10.0f);
  engine::GameObject* sea = Make("sea");
  sea->GetTransform().SetPosition({0, -3, 0});
  auto* box = sea->AddComponent<engine::BoxCollider>();
  box->SetSize({50, 6, 50});
  box->SetTrigger(true);
  auto* water = sea->AddComponent<game::WaterController>();
  auto* slot = Make("fruit slot")->AddComponent<game::ItemUIElement>();
  auto fruit = std::make_unique<game::ItemBase_SO>();
  slot->Item_SO = fruit.get();
  water->fruit_slot = slot;
  MakeCharacter({0, 2, 0}, false);
  for (int i = 0; i < 120 && !player->InWater; ++i) Step(kDt);
  ASSERT_TRUE(player->InWater);
  EXPECT_EQ(water->list_entities.size(), 1u);
  EXPECT_TRUE(player->IsWaterDamageRunning());  // a fruit in the slot: the sea hurts
  const int hp = player->CurrentHP();
  Frames(61);
  EXPECT_EQ(player->CurrentHP(), hp - 2);  // -1 every 0.5 s

  // Leaving (as the dungeon flow takes the player out) ends the swim and the damage.
  game::WaterController::EntityOutWater(*player);
  EXPECT_FALSE(player->InWater);
  EXPECT_FALSE(player->IsWaterDamageRunning());
  EXPECT_EQ(move->Gravity, -20.0f);
}

TEST_F(LocomotionFixture, StunnedCharacterNeitherMovesNorJumps) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  player->ApplyEffect(game::HumanStatus::Stunt);
  const Vector3 before = Position();
  Push(1, 0);
  Frames(30);
  move->Jump();
  EXPECT_EQ(move->jump_count, 0);
  EXPECT_NEAR((Position() - before).Magnitude(), 0.0f, 1e-5f);
  player->ClearEffect(game::HumanStatus::Stunt);
  Frames(30);
  EXPECT_GT(Position().x, before.x + 1.0f);
}

TEST_F(LocomotionFixture, TeleportFreezesTheControllerForFiveSteps) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  Push(1, 0);
  Step(kDt);  // the stick is read; movement starts next frame
  move->isCanCharacterControllerMove = false;
  std::vector<float> xs;
  for (int i = 0; i < 7; ++i) {
    Step(kDt);
    xs.push_back(Position().x);
  }
  for (int i = 1; i < 5; ++i) EXPECT_EQ(xs[i], xs[0]) << "frame " << i + 1;
  EXPECT_TRUE(move->isCanCharacterControllerMove);
  EXPECT_NEAR(xs[5] - xs[4], 5.0f / 60.0f, 1e-4f) << "moves again on the sixth frame";
}

TEST_F(LocomotionFixture, GravityAccumulatesInTheAirAndTheLandingLatchHoldsOnGround) {
  MakeGround(0.0f);
  MakeCharacter({0, 10, 0}, false);
  Frames(30);
  // Falling since the first step: one step of gravity per 1/60 s.
  EXPECT_NEAR(move->_verticalVelocity, -20.0f * 30.0f / 60.0f, 0.35f);
  EXPECT_EQ(move->jump_count, 1);  // falling counts as the first jump
  EXPECT_LT(move->_fallTimeoutDelta, move->FallTimeout);
  Frames(120);
  ASSERT_TRUE(manager->isGrounded);
  // The landing step presses the character down at 2 and still adds its gravity.
  const float pressed = -2.0f - 20.0f / 60.0f;
  EXPECT_NEAR(move->_verticalVelocity, pressed, 1e-5f);
  EXPECT_EQ(move->_fallTimeoutDelta, move->FallTimeout);
  EXPECT_EQ(move->jump_count, 0);
  Frames(120);  // standing: latched, no gravity is added
  EXPECT_NEAR(move->_verticalVelocity, pressed, 1e-5f);
}

TEST_F(LocomotionFixture, WalkingOffALedgeUsesTheFirstJump) {
  MakeGround(0.0f, 0.0f, 4.0f);  // x from -2 to 2
  MakeCharacter({1.5f, 0.1f, 0});
  Push(1, 0);
  Frames(20);
  EXPECT_FALSE(manager->isGrounded);
  EXPECT_EQ(move->jump_count, 1);
  move->Jump();
  EXPECT_EQ(move->jump_count, 2);
  EXPECT_EQ(sounds->Count("double_jump"), 1);
}

struct StickCase {
  float h, v;
  bool turns;
};

class DeadBandTest : public LocomotionFixture, public ::testing::WithParamInterface<StickCase> {};

TEST_P(DeadBandTest, StraightAheadKeepsTheLastFacingAndDirection) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  Push(1, 0);  // run east first
  Frames(400);
  const float facing = Yaw();
  ASSERT_NEAR(facing, 90.0f, 1e-3f);
  const StickCase c = GetParam();
  Push(c.h, c.v);
  const Vector3 before = Position();
  Frames(30);
  const Vector3 moved = Position() - before;
  if (c.turns) {
    EXPECT_LT(Yaw(), facing - 1.0f);  // toward the camera-relative north-east
    EXPECT_GT(moved.z, 0.1f);
  } else {
    EXPECT_NEAR(Yaw(), facing, 1e-3f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);  // still running east
    EXPECT_GT(moved.x, 2.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Stick, DeadBandTest,
                         ::testing::Values(StickCase{0.05f, 0.95f, false}, StickCase{-0.11f, 1.0f, false},
                                           StickCase{0.2f, 0.95f, true}, StickCase{0.0f, 0.8f, true}));

// Straight ahead keeps a course only when there is one: from a standing
// start the character still sets off forward, facing the way it runs.
TEST_F(LocomotionFixture, StraightAheadFromAStandingStartRunsForward) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  Push(0.0f, 1.0f);
  const Vector3 before = Position();
  Frames(30);
  const Vector3 moved = Position() - before;
  EXPECT_GT(moved.z, 2.0f);
  EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
}

// The crowd's full-quality avoidance follows the player; other characters
// leave the focus alone.
TEST_F(LocomotionFixture, ThePlayerIsTheCrowdsFocus) {
  auto& navigation = world->GetOrAddSystem<engine::NavigationSystem>();
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  EXPECT_TRUE(navigation.HasFocusPoint());
  navigation.ClearFocusPoint();
  move->IsPlayer = false;
  Frames(2);
  EXPECT_FALSE(navigation.HasFocusPoint());
  move->IsPlayer = true;
  Frames(2);
  EXPECT_TRUE(navigation.HasFocusPoint());
}

TEST_F(LocomotionFixture, AStickInsideTheDeadBandStandsStill) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  Push(0.0005f, -0.0008f);
  const Vector3 before = Position();
  Frames(30);
  EXPECT_EQ(move->speed, 0.0f);
  EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
  EXPECT_NEAR((Position() - before).Magnitude(), 0.0f, 1e-4f);
  EXPECT_TRUE(animator->GetBool("isPressingMove"));  // the manager still saw the stick move
}

// A behaviour that only counts its frames.
class HoldBehaviour final : public game::GenericBehaviour {
 public:
  int lateCalls = 0;
  void LocalLateUpdate() override { ++lateCalls; }
};

TEST_F(LocomotionFixture, AnOverridingBehaviourStopsMovementAndGravity) {
  MakeGround(0.0f);
  MakeCharacter({0, 3, 0}, false);
  auto* hold = player->GetGameObject().AddComponent<HoldBehaviour>();
  hold->behaviourCode = game::GenericBehaviour::kUseSkill;
  hold->AddToBehaviorList();
  ASSERT_TRUE(hold->AddToOverrideList());
  EXPECT_FALSE(hold->AddToOverrideList());  // already overriding
  EXPECT_TRUE(manager->IsOverriding());
  EXPECT_TRUE(manager->IsOverriding(hold));
  EXPECT_FALSE(manager->IsOverriding(move));
  Push(1, 0);
  const Vector3 before = Position();
  Frames(30);
  EXPECT_EQ(hold->lateCalls, 30);
  EXPECT_NEAR((Position() - before).Magnitude(), 0.0f, 1e-5f);
  EXPECT_FALSE(manager->RevokeOverridingBehaviour(move));
  EXPECT_TRUE(manager->RevokeOverridingBehaviour(hold));
  Frames(30);
  EXPECT_GT(Position().x, before.x + 1.0f);
  EXPECT_LT(Position().y, before.y - 0.5f);
  EXPECT_EQ(hold->lateCalls, 30);
}

TEST_F(LocomotionFixture, ATemporaryLockKeepsTheJumpRunningUnderAnOverride) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  auto* hold = player->GetGameObject().AddComponent<HoldBehaviour>();
  hold->behaviourCode = game::GenericBehaviour::kUseSkill;
  move->Jump();  // takes the lock
  ASSERT_TRUE(hold->AddToOverrideList());
  EXPECT_TRUE(manager->GetTempLockStatus(game::GenericBehaviour::kUseSkill));
  EXPECT_FALSE(manager->GetTempLockStatus(game::GenericBehaviour::kMove));
  const float start = Position().y;
  Frames(10);
  EXPECT_GT(Position().y, start + 0.5f);  // the jump goes on
  EXPECT_EQ(hold->lateCalls, 0);
}

TEST_F(LocomotionFixture, BehaviourTableRegisterAndUnregister) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  EXPECT_EQ(manager->currentBehaviour, 1);
  EXPECT_EQ(manager->GetDefaultBehaviour(), 1);
  EXPECT_EQ(manager->BehaviourAt(1), move);
  manager->RegisterBehaviour(2);
  EXPECT_TRUE(manager->IsCurrentBehaviour(2));
  manager->RegisterBehaviour(3);  // only from the default
  EXPECT_TRUE(manager->IsCurrentBehaviour(2));
  manager->UnregisterBehaviour(3);
  EXPECT_TRUE(manager->IsCurrentBehaviour(2));
  manager->UnregisterBehaviour(2);
  EXPECT_TRUE(manager->IsCurrentBehaviour(1));
  auto* stray = player->GetGameObject().AddComponent<HoldBehaviour>();
  stray->behaviourCode = 9;  // beyond the table of 4: refused, nothing written out of bounds
  stray->AddToBehaviorList();
  EXPECT_EQ(manager->BehaviourAt(9), nullptr);
}

struct StepCase {
  game::LandType land;
  bool inWater;
  const char* sound;
};

class FootstepTest : public LocomotionFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FootstepTest, OneFootstepEveryIntervalByTheSurface) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  const StepCase c = GetParam();
  landType->selfLandType = c.land;
  player->InWater = c.inWater;
  move->current_time_sound = 0.0f;
  Push(1, 0);
  Frames(78);  // 1.3 s: steps at just over 0.6 and 1.2 s
  const int expected = c.sound ? 2 : 0;
  int total = 0;
  for (const auto& [name, count] : sounds->played) {
    if (name.rfind("step_", 0) == 0) total += count;
  }
  EXPECT_EQ(total, expected);
  if (c.sound) {
    EXPECT_EQ(sounds->Count(c.sound), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Surface, FootstepTest,
                         ::testing::Values(StepCase{game::LandType::Grass, false, "step_grass"},
                                           StepCase{game::LandType::Dirt, false, "step_dirt"},
                                           StepCase{game::LandType::Wood, false, "step_wood"},
                                           StepCase{game::LandType::None, false, nullptr},
                                           StepCase{game::LandType::None, true, "step_water"}));

struct LandCase {
  game::LandType land;
  const char* sound;
};

class LandingSoundTest : public LocomotionFixture, public ::testing::WithParamInterface<LandCase> {};

TEST_P(LandingSoundTest, LandingSoundByTheSurface) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0});
  const LandCase c = GetParam();
  landType->selfLandType = c.land;
  move->Jump();
  Frames(120);
  ASSERT_EQ(move->jump_count, 0);
  const int landings = sounds->Count("land_grass") + sounds->Count("land_dirt");
  EXPECT_EQ(landings, c.sound ? 1 : 0);
  if (c.sound) {
    EXPECT_EQ(sounds->Count(c.sound), 1);
  }
  EXPECT_TRUE(dust->IsPlaying());  // dust whatever the surface
}

INSTANTIATE_TEST_SUITE_P(Surface, LandingSoundTest,
                         ::testing::Values(LandCase{game::LandType::Grass, "land_grass"},
                                           LandCase{game::LandType::Dirt, "land_dirt"},
                                           LandCase{game::LandType::Wood, nullptr},
                                           LandCase{game::LandType::None, nullptr}));

TEST_F(LocomotionFixture, AWallTakesTheFrictionAwayUntilLeft) {
  MakeGround(0.0f);
  engine::GameObject* wall = Make("wall");
  wall->GetTransform().SetPosition({3, 2, 0});
  wall->AddComponent<engine::BoxCollider>()->SetSize({1, 4, 10});
  MakeCharacter({0, 0.1f, 0});
  ASSERT_EQ(manager->lastFriction, 0.6f);
  Push(1, 0);
  Frames(60);
  EXPECT_EQ(manager->lastFriction, 0.0f);
  EXPECT_EQ(controller->GetMaterial().dynamicFriction, 0.0f);
  Push(-1, 0);
  Frames(60);
  EXPECT_EQ(manager->lastFriction, 0.6f);
  EXPECT_EQ(controller->GetMaterial().staticFriction, 0.6f);
}

TEST_F(LocomotionFixture, SwimmingSplashesAlternateEveryHalfSecond) {
  MakeCharacter({0, 5, 0}, false);
  move->water_left = MakeParticle("left");
  move->water_right = MakeParticle("right");
  engine::GameObject* ripple = Make("ripple");
  move->water_idle = ripple;
  player->InWater = true;
  move->RemoveGravity();
  Frames(2);
  EXPECT_TRUE(ripple->ActiveSelf());  // floating still: the ripple shows
  Push(1, 0);
  Frames(2);
  EXPECT_FALSE(ripple->ActiveSelf());
  EXPECT_TRUE(move->IsSplashRunning());
  EXPECT_TRUE(move->water_left->IsPlaying());
  EXPECT_FALSE(move->water_right->IsPlaying());
  Frames(30);
  EXPECT_TRUE(move->water_right->IsPlaying());
  EXPECT_FALSE(move->water_left->IsPlaying());
  Push(0, 0);
  Frames(40);
  EXPECT_FALSE(move->IsSplashRunning());
}

// A skill in its main phase that forbids moving holds its user (neither
// moving nor falling); one usable while moving lets the player run, and a
// jump cancels it. Its phases are long, so only the locomotion acts on it.
TEST_F(LocomotionFixture, ASkillThatForbidsMovingHoldsTheCharacterInTheAir) {
  MakeGround(0.0f);
  MakeCharacter({0, 3, 0}, false);
  game::SO_PracticeSkill definition;
  game::SBOP_PracticeSkill* skill = MakePlayingSkill(definition, 100.0f, 200.0f, 300.0f, false);
  Push(1, 0);
  const Vector3 before = Position();
  Frames(30);
  EXPECT_NEAR((Position() - before).Magnitude(), 0.0f, 1e-5f);
  EXPECT_EQ(player->Entity_SBOP_Playing.Get(), skill) << "moving the stick does not cut a main phase short";

  definition.isSkillCanUseWhenMove = true;  // a skill usable while moving lets the player run and turn
  move->Jump();
  EXPECT_TRUE(skill->IsJustCancelAnim()) << "the jump cancels the skill's animation";
  Frames(30);
  EXPECT_GT(Position().x, before.x + 1.0f);
}

// A skill in its recovery (fully ended, still the playing one) lets go of
// the player as soon as the stick moves.
TEST_F(LocomotionFixture, MovingTheStickCutsASkillsRecoveryShort) {
  MakeGround(0.0f);
  MakeCharacter({0, 0.1f, 0}, false);
  game::SO_PracticeSkill definition;
  game::SBOP_PracticeSkill* skill = MakePlayingSkill(definition, 0.0f, 0.0f, 100.0f, true);
  skill->entityBase = player;
  Frames(5);
  EXPECT_EQ(player->Entity_SBOP_Playing.Get(), skill) << "a still stick leaves the recovery running";
  Push(1, 0);
  Frames(2);
  EXPECT_TRUE(skill->IsJustCancelDelayAnimation);
  EXPECT_FALSE(player->Entity_SBOP_Playing);
}

// The same stick and jump presses at 30 and 60 fps: every 1/30 s the two
// characters stand in the same place facing the same way.

// Presses the jump button in the frame's update, before the movement runs.
class JumpButton final : public engine::Component {
 public:
  engine::Ref<game::MoveBehaviour> move;
  bool* pending = nullptr;
  void Update() override {
    if (pending && *pending && move) {
      *pending = false;
      move->Jump();
    }
  }
};

class FrameRateTest : public LocomotionFixture {
 public:
  bool pendingJump = false;
  std::vector<Vector3> Play(float dt, std::vector<float>& yaws) {
    MakeGround(0.0f);
    MakeCharacter({0, 0.1f, 0});
    auto* button = Make("jump button")->AddComponent<JumpButton>();
    button->move = move;
    button->pending = &pendingJump;
    std::vector<Vector3> path;
    const int frames = static_cast<int>(std::lround(4.0f / dt));
    const int perTick = static_cast<int>(std::lround((1.0f / 30.0f) / dt));
    for (int i = 0; i < frames; ++i) {
      const float t = static_cast<float>(i) * dt;
      // The input of the frame starting at t, at times both frame rates share.
      if (std::fabs(t - 0.2f) < 1e-4f) Push(1, 0);
      if (std::fabs(t - 1.0f) < 1e-4f) Push(-0.5f, 0.5f);
      if (std::fabs(t - 2.0f) < 1e-4f) Push(0, -1);
      if (std::fabs(t - 3.0f) < 1e-4f) Push(0, 0);
      // Pressed before the frame's late phase, as the jump button is.
      if (std::fabs(t - 0.5f) < 1e-4f || std::fabs(t - 0.8f) < 1e-4f) pendingJump = true;
      Step(dt);
      if ((i + 1) % perTick == 0) {
        path.push_back(Position());
        yaws.push_back(Yaw());
      }
    }
    return path;
  }
};

TEST_F(FrameRateTest, ThirtyAndSixtyFramesPerSecondWalkTheSamePath) {
  std::vector<float> yaw60, yaw30;
  const std::vector<Vector3> at60 = Play(1.0f / 60.0f, yaw60);
  TearDown();
  SetUp();
  const std::vector<Vector3> at30 = Play(1.0f / 30.0f, yaw30);
  ASSERT_EQ(at60.size(), at30.size());
  float highest = 0.0f, east = 0.0f;
  for (size_t i = 0; i < at60.size(); ++i) {
    EXPECT_NEAR(at60[i].x, at30[i].x, 1e-3f) << "tick " << i;
    EXPECT_NEAR(at60[i].y, at30[i].y, 1e-3f) << "tick " << i;
    EXPECT_NEAR(at60[i].z, at30[i].z, 1e-3f) << "tick " << i;
    EXPECT_NEAR(yaw60[i], yaw30[i], 1e-2f) << "tick " << i;
    highest = std::max(highest, at60[i].y);
    east = std::max(east, at60[i].x);
  }
  EXPECT_GT(highest, 1.5f);         // the double jump happened
  EXPECT_GT(east, 3.5f);            // and the walk
  EXPECT_LT(at60.back().z, -1.0f);  // and the turn south
}

}  // namespace
}  // namespace locotest
