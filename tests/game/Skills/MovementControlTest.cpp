// Knock-back, pull and stun through their modules, and the dash, steady
// push, out-and-back flight and drag arithmetic, each at 30 and 60 frames a
// second.
#include "EffectTestFixture.h"

#include "Human/MoveBehaviour.h"
#include "Skills/SO_SkillType/CarryingObjectSkill_SO.h"
#include "Skills/SO_SkillType/KnockbackSkill_SO.h"
#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SO_SkillType/StuntSkill_SO.h"
#include "Skills/SO_SkillType/SuppressingSkill_SO.h"
#include "Skills/SO_SkillType/ThrowingObjectSkill_SO.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace skilltest;
using engine::Vector3;
using game::MyForceMode;

namespace {

// The tests store one result per entry in this order, so index 0 is the run at 1/30 s and index 1
// the run at 1/60 s.
constexpr float kFrameLengths[] = {1.0f / 30.0f, 1.0f / 60.0f};

// Stands in for the real turn: it counts the requests and keeps the last direction, but rotates
// nothing. The rest, such as isAntiGravity, is inherited unchanged.
class TurningMove final : public game::MoveBehaviour {
 public:
  int turns = 0;
  Vector3 faced{0, 0, 0};
  void InstantRotateToDirection(const Vector3& direction) override {
    ++turns;
    faced = direction;
  }
};

// The modules are plain members called directly, with no asset behind them. Many tests run SetUp
// and TearDown again inside their bodies to get a fresh scene per frame length, on top of the
// framework's own calls. Both must therefore bear being called twice in a row.
class MovementControlTest : public EffectFixture {
 protected:
  game::KnockbackSkill_SO knockback;
  game::StuntSkill_SO stun;
  game::MovingSkill_SO moving;
  game::CarryingObjectSkill_SO carrying;
  game::ThrowingObjectSkill_SO throwing;

  // Makes a fighter that the modules can push. The minimum move distance is zero so that the small
  // steps of a short frame still count. The closing Step runs one frame with the new components in
  // place, so a start position has to be read after this call, as the tests do.
  Fighter* Movable(const std::string& id, bool player = false) {
    Fighter* f = MakeFighter(id, player);
    f->characterController = f->GetGameObject().AddComponent<engine::CharacterController>();
    f->characterController->SetMinMoveDistance(0.0f);
    f->moveBehaviour = f->GetGameObject().AddComponent<TurningMove>();
    Step();
    return f;
  }
};

// The tolerance holds for each axis on its own, not for the distance between the points. A failure
// is reported at these lines, so the text in what has to tell which call it came from.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Each mode through the module, compared across frame lengths; the
// horizontal figures are the entity's own rules for each mode.
TEST_F(MovementControlTest, EveryKnockbackModeThroughTheModuleIsFrameLengthIndependent) {
  // A negative expectedX means there is no figure to check against. The OldForce figure is that of
  // a speed fading exponentially at rate 5, where the distance is (first speed - last speed) / 5.
  // Along x that is (1 - 0.199) / 5, about 0.16. OldImpulse makes 12 pushes of 0.2 in 0.2 s, which
  // is 2.4.
  struct Case {
    MyForceMode mode;
    bool plusUp;
    float expectedX;  // after 1 s
  } cases[] = {
      // impact (direction × force + up) / mass = (1, 0.1, 0): slides until 0.2 long.
      {MyForceMode::OldForce, false, (1.0f - 0.2f / std::sqrt(1.01f)) / 5.0f},
      // plus-up (d + up) × 2 / 10 = (0.2, 0.2, 0), a push per 1/60 s for 0.2 s.
      {MyForceMode::OldImpulse, true, 0.2f * 12.0f},
      {MyForceMode::ParabolForce, true, -1.0f},  // compared across frame lengths only
  };
  for (const Case& c : cases) {
    std::vector<Vector3> moved;
    for (float dt : kFrameLengths) {
      // A new scene for each run, so that nothing left of one push can add to the next.
      SetUp();
      Fighter* hero = MakeFighter("hero", true);
      Fighter* enemy = Movable("enemy");
      JournalDef* d = MakeDefinition("push");
      JournalSkill* skill = MakeSkill(*hero, *d, "push");
      skill->arrow_skill_direction = {1, 0, 0};
      const float force = c.mode == MyForceMode::OldForce ? 10.0f : 2.0f;
      const Vector3 start = enemy->GetTransform().GetPosition();
      knockback.KnockbackTarget(skill, enemy, false, true, force, false, c.plusUp, c.mode);
      // Both durations are whole numbers of frames at either length (0.2 s is 6 or 12, 1 s is 30
      // or 60), so the two runs are compared at the same moment.
      Simulate(c.mode == MyForceMode::ParabolForce ? 0.2f : 1.0f, dt);
      moved.push_back(enemy->GetTransform().GetPosition() - start);
      TearDown();
    }
    // Only the 1/30 s run is held against the figure. The comparison below then ties the 1/60 s
    // run to it.
    if (c.expectedX >= 0.0f) {
      EXPECT_NEAR(moved[0].x, c.expectedX, 1e-3f) << static_cast<int>(c.mode);
    }
    ExpectNear(moved[0], moved[1], 1e-3f, "mode " + std::to_string(static_cast<int>(c.mode)));
    // Without this, a mode that moved nobody would pass, since two runs of no movement agree
    // perfectly.
    EXPECT_GT(moved[0].x, 0.0f);
  }
}

TEST_F(MovementControlTest, KnockbackSkillOverloadHonoursItsFlags) {
  Fighter* hero = MakeFighter("hero", true);
  Fighter* enemy = Movable("enemy");
  Fighter* rock = Movable("rock");
  // Keeps the rock well clear of the enemy, which is pushed along x.
  rock->GetTransform().SetPosition({0, 0, 50});
  JournalDef* d = MakeDefinition("push", 2.0f, 3.0f, 3.2f);
  JournalSkill* skill = MakeSkill(*hero, *d, "push");
  Use(*skill, *hero);
  Step();
  skill->arrow_skill_direction = {1, 0, 0};  // after the start's own aim
  const Vector3 start = enemy->GetTransform().GetPosition();
  // Left the hitbox: no push, and the skill is not ended though asked to.
  knockback.KnockbackTarget(skill, enemy, true, false, 30.0f, false, false, MyForceMode::OldForce);
  Simulate(0.5f);
  EXPECT_EQ(enemy->GetTransform().GetPosition(), start);
  EXPECT_FALSE(skill->GetIsSkillDone());
  // The same call with only the fourth argument changed, so that flag alone decides both the push
  // and the end of the skill. The end is checked before any frame has run.
  knockback.KnockbackTarget(skill, enemy, true, true, 30.0f, false, false, MyForceMode::OldForce);
  EXPECT_TRUE(skill->GetIsSkillDone()) << "ended at once after the push";
  Simulate(0.5f);
  EXPECT_GT(enemy->GetTransform().GetPosition().x, start.x + 0.1f);

  // The flag has to stop the push and the pull alike. Both use a force of 50, more than the 30
  // that moved the enemy, and the position must stay exactly equal.
  rock->isAntiKnockback = true;
  const Vector3 held = rock->GetTransform().GetPosition();
  knockback.KnockbackTarget(rock, {1, 0, 0}, 50.0f, false, false, MyForceMode::OldForce);
  knockback.PullTarget(rock, {-1, 0, 0}, 50.0f, true, false, MyForceMode::ParabolForce);
  Simulate(0.5f);
  EXPECT_EQ(rock->GetTransform().GetPosition(), held);
}

TEST_F(MovementControlTest, APullMovesTheTargetTowardThePullerAndADownwardAimGoesUp) {
  Fighter* enemy = Movable("enemy");
  const Vector3 start = enemy->GetTransform().GetPosition();
  // The vector is the way the target is to travel, not the puller's position: x is -3 and the
  // target moves toward -x. Its y is also -3, yet the target has to rise.
  knockback.PullTarget(enemy, Vector3{-3, -3, 0}, 10.0f, false, false, MyForceMode::OldImpulse);
  Simulate(0.5f);
  const Vector3 moved = enemy->GetTransform().GetPosition() - start;
  EXPECT_LT(moved.x, -0.5f);
  EXPECT_GT(moved.y, 0.5f) << "the vertical part is mirrored upward";
}

TEST_F(MovementControlTest, StunsStackButOneRemovalClearsTheFlagAndTimedOnesEndInGameTime) {
  Fighter* enemy = MakeFighter("enemy", false);
  // Zero and a negative duration both mean a stun without an end, and each call adds its own entry
  // to status_effects.
  stun.StuntTarget(0.0f, enemy);
  stun.StuntTarget(-1.0f, enemy);
  EXPECT_TRUE(enemy->IsStunt);
  EXPECT_EQ(enemy->status_effects.size(), 2u);
  // One removal takes one entry off the list but clears the flag at once. IsStunt can therefore be
  // false while a stun is still listed, and the list's size is no test for being stunned.
  stun.RemoveStunt(enemy);
  EXPECT_FALSE(enemy->IsStunt);
  EXPECT_EQ(enemy->status_effects.size(), 1u);
  Simulate(5.0f);
  EXPECT_EQ(enemy->status_effects.size(), 1u) << "no duration: it never ends by itself";
  enemy->ClearAllEffect();

  for (float dt : kFrameLengths) {
    SetUp();
    Fighter* target = MakeFighter("target", false);
    // The timed stun should end at 1.5 s. The flag is read at 1.4 s and 1.6 s, which leaves three
    // frames of margin on each side even at 30 frames a second. The endless stun added at 0.7 s
    // does not keep the flag up: when the timed one ends, it is cleared for both.
    stun.StuntTarget(1.5f, target);
    Simulate(0.7f, dt);
    stun.StuntTarget(0.0f, target);  // stunned again meanwhile
    Simulate(0.7f, dt);
    EXPECT_TRUE(target->IsStunt) << dt;
    Simulate(0.2f, dt);
    EXPECT_FALSE(target->IsStunt) << "1.5 s after the timed stun, at " << dt;
    TearDown();
  }

  // This scene is left open on purpose of the layout: the framework's own TearDown after the body
  // closes it.
  SetUp();
  Fighter* a = MakeFighter("a", false);
  Fighter* b = MakeFighter("b", false);
  game::SuppressingSkill_SO suppress;
  suppress.DoSuppressing(a, b);
  EXPECT_FALSE(a->IsStunt || b->IsStunt);
  EXPECT_TRUE(b->status_effects.empty());
}

TEST_F(MovementControlTest, DashImpulsesFromBothForms) {
  Fighter* user = Movable("user");
  // Mass divides the force, so 50 gives a speed of 5. The direction counts only by its heading:
  // (0, 0, 3) becomes (0, 0, 5).
  user->mass = 10.0f;
  EXPECT_EQ(moving.AddDashImpact(user, {0, 0, 0}, 50.0f), Vector3(0, 0, 0));
  ExpectNear(moving.AddDashImpact(user, {0, 0, 3}, 50.0f), {0, 0, 5}, 1e-5f, "short form");
  // A zero direction has no heading to scale, so both the impulse and the slowing rate must come
  // back as plain zeros.
  auto [zero, zeroSlow] = moving.AddDashImpact(user, {0, 0, 0}, 50.0f, {0, 0, 0}, 0.5f, true);
  EXPECT_EQ(zero, Vector3(0, 0, 0));
  EXPECT_EQ(zeroSlow, 0.0f);
  // The direction has length 5 and the speed is 5, so the impulse is (0, -3, 4). The last flag
  // mirrors it to (0, 3, 4), and the extra (1, 0, 0) makes it (1, 3, 4). The second result is the
  // loss of speed per second that brings this to zero in 0.5 s: √26 / 0.5, about 10.2.
  auto [up, upSlow] = moving.AddDashImpact(user, {0, -3, 4}, 50.0f, {1, 0, 0}, 0.5f, true);
  ExpectNear(up, {1, 3, 4}, 1e-5f, "reflected");
  EXPECT_NEAR(upSlow, std::sqrt(26.0f) / 0.5f, 1e-4f);
  auto [down, downSlow] = moving.AddDashImpact(user, {0, -3, 4}, 50.0f, {0, 0, 0}, 0.5f, false);
  EXPECT_LT(down.y, 0.0f);
  EXPECT_NEAR(down.Magnitude(), 5.0f, 1e-5f);
  (void)downSlow;

  // A zero impulse does not turn the user.
  auto& move = static_cast<TurningMove&>(*user->moveBehaviour);
  moving.StartMoving(user, {0, 0, 0}, true, true, true);
  EXPECT_EQ(move.turns, 0);
  EXPECT_TRUE(move.isAntiGravity);
  // Only the last flag is set here, so it is the one that asks for the turn. The direction handed
  // over is the impulse at unit length, (0, 0, 1) and not (0, 0, 4).
  moving.StartMoving(user, {0, 0, 4}, false, false, true);
  EXPECT_EQ(move.turns, 1);
  ExpectNear(move.faced, {0, 0, 1}, 1e-6f, "faces the impulse");
  moving.EndMoving(user, true, true);
  EXPECT_FALSE(move.isAntiGravity);
}

// The impulse reaches zero after total_time_to_zero, and the user has gone
// exactly impulse × time / 2 at any frame length.
TEST_F(MovementControlTest, ADecayingDashStopsOnTimeAndGoesAsFarAtAnyFrameLength) {
  std::vector<float> gone;
  for (float dt : kFrameLengths) {
    SetUp();
    Fighter* user = Movable("user");
    auto [impact, slow] = moving.AddDashImpact(user, {0, 0, 1}, 200.0f, {0, 0, 0}, 0.5f, false);  // 20 u/s
    const Vector3 start = user->GetTransform().GetPosition();
    double t = 0.0;
    // The limit of 2 s makes a dash that never reaches zero fail the time check instead of hanging
    // the test.
    while (impact.SqrMagnitude() > 0.0f && t < 2.0) {
      // The module keeps no impulse between frames: the returned one must be passed in again next
      // time, with the same slowing rate, here 20 / 0.5 = 40 per second.
      impact = moving.DuringMoving(user, impact, slow, dt, {0, 0, 0}, false);
      Step(dt);
      t += dt;
    }
    EXPECT_NEAR(t, 0.5, dt + 1e-4) << dt;
    EXPECT_EQ(impact, Vector3(0, 0, 0));
    gone.push_back(user->GetTransform().GetPosition().z - start.z);
    TearDown();
  }
  // The distance is 20 × 0.5 / 2 = 5. Moving each frame at the speed it began with would give
  // about 5.33 at 30 frames a second and 5.17 at 60, so the tolerance demands that the loss of
  // speed within a frame is counted.
  EXPECT_NEAR(gone[0], 20.0f * 0.5f / 2.0f, 1e-3f);
  EXPECT_NEAR(gone[0], gone[1], 1e-3f);
}

TEST_F(MovementControlTest, AStunnedUserStopsDeadAndASteadyPushKeepsItsSpeed) {
  Fighter* user = Movable("user");
  stun.StuntTarget(0.0f, user);
  const Vector3 start = user->GetTransform().GetPosition();
  // Both forms drop the impulse to zero instead of holding it until the stun is over, so a caller
  // that feeds the result back does not resume the dash.
  EXPECT_EQ(moving.DuringMoving(user, {0, 0, 9}, 1.0f, 0.02f, {0, 0, 0}, false), Vector3(0, 0, 0));
  EXPECT_EQ(moving.DuringMovingNonDecrease(user, {0, 0, 9}, 0.02f, false), Vector3(0, 0, 0));
  EXPECT_EQ(user->GetTransform().GetPosition(), start);
  stun.RemoveStunt(user);

  std::vector<float> gone;
  for (float dt : kFrameLengths) {
    SetUp();
    Fighter* pusher = Movable("pusher");
    pusher->GetTransform().SetEulerAngles({0, 90, 0});  // faces +x
    const Vector3 from = pusher->GetTransform().GetPosition();
    // Rounded and not just cast, because 1 / dt in floats can fall slightly below 30 or 60 and a
    // cast would then lose a whole frame.
    for (int i = 0; i < static_cast<int>(std::lround(1.0f / dt)); ++i) {
      // Along the facing with the impulse's speed, not along the impulse.
      EXPECT_EQ(moving.DuringMovingNonDecrease(pusher, {0, 0, 6}, dt, true), Vector3(0, 0, 6));
      Step(dt);
    }
    const Vector3 moved = pusher->GetTransform().GetPosition() - from;
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    gone.push_back(moved.x);
    TearDown();
  }
  EXPECT_NEAR(gone[0], 6.0f, 1e-3f);
  EXPECT_NEAR(gone[0], gone[1], 1e-3f);
}

TEST_F(MovementControlTest, AFlightOutAndBackFollowsItsVelocityAndReturnsToTheHand) {
  std::vector<Vector3> ends;
  for (float dt : kFrameLengths) {
    SetUp();
    Fighter* user = MakeFighter("user", false);
    engine::GameObject* hand = Make("hand", &user->GetGameObject());
    // The blade hangs from the hand and the hand from the user, so the held position is the sum of
    // both offsets. The blade's own offset, (0, 0, 0.3), is passed again at the end to put it back
    // exactly there.
    hand->GetTransform().SetLocalPosition({0.5f, 1, 0});
    engine::GameObject* blade = Make("blade", hand);
    blade->GetTransform().SetLocalPosition({0, 0, 0.3f});
    engine::Transform& t = blade->GetTransform();
    const Vector3 held = t.GetPosition();
    throwing.StartThrowingSelf(&t, {0, 0, 0});
    EXPECT_EQ(t.GetParent(), nullptr);
    ExpectNear(t.GetPosition(), held, 1e-5f, "the zero vector leaves it where it was");
    for (int i = 0; i < static_cast<int>(std::lround(0.5f / dt)); ++i) {
      // Step comes first here, unlike in the dash and drag loops. DuringThrowingSelf is given no
      // frame length, so the frame has to run with dt before the flight is moved by it.
      Step(dt);
      throwing.DuringThrowingSelf(&t, {0, 2, 8}, 0.0f);
    }
    ends.push_back(t.GetPosition() - held);
    throwing.FullEndThrowingSelf(&t, &hand->GetTransform(), {0, 0, 0.3f});
    EXPECT_EQ(t.GetParent(), &hand->GetTransform());
    ExpectNear(t.GetPosition(), held, 1e-5f, "back in the hand");
    TearDown();
  }
  ExpectNear(ends[0], {0, 1, 4}, 1e-3f, "half a second of (0, 2, 8)");
  ExpectNear(ends[0], ends[1], 1e-3f, "30 vs 60");
}

TEST_F(MovementControlTest, ADragClosesTheSameShareOfTheGapPerSecondAtAnyFrameLength) {
  std::vector<float> left;
  for (float dt : kFrameLengths) {
    SetUp();
    Fighter* target = Movable("target");
    auto* agent = target->GetGameObject().AddComponent<engine::NavMeshAgent>();
    // The module reaches the agent through this field. It is off for the length of the drag, so
    // that navigation and the drag do not both move the target, and FullEndCarrying turns it on
    // again.
    target->Entity_navmeshAgent = agent;
    const Vector3 goal = target->GetTransform().GetPosition() + Vector3{10, 0, 0};
    carrying.StartCarrying(target);
    EXPECT_FALSE(agent->IsEnabled());
    for (int i = 0; i < static_cast<int>(std::lround(0.5f / dt)); ++i) {
      carrying.DuringCarrying(goal, target, dt, 6.0f);
      Step(dt);
    }
    left.push_back(goal.x - target->GetTransform().GetPosition().x);
    carrying.FullEndCarrying(target);
    EXPECT_TRUE(agent->IsEnabled());
    TearDown();
  }
  // 6 × 1/60 = a tenth of the gap per reference frame, for 30 such frames.
  EXPECT_NEAR(left[0], 10.0f * std::pow(0.9f, 30.0f), 1e-2f);
  EXPECT_NEAR(left[0], left[1], 1e-2f);

  SetUp();
  Fighter* target = Movable("far");
  const Vector3 goal = target->GetTransform().GetPosition() + Vector3{0, 0, 4};
  // Here 60 × 1/60 is a share of 1 per reference frame, so one call must land on the goal without
  // going past it.
  carrying.DuringCarrying(goal, target, 0.1f, 60.0f);
  ExpectNear(target->GetTransform().GetPosition(), goal, 1e-4f, "a share of 1 or more: the whole way at once");
}

TEST_F(MovementControlTest, LockOnDirectionAndGroundUnderTheSource) {
  Fighter* a = MakeFighter("a", false);
  Fighter* b = MakeFighter("b", false);
  b->GetTransform().SetPosition({3, 0, 4});
  ExpectNear(throwing.GetLockOnDirection(a, b), {0.6f, 0, 0.8f}, 1e-6f, "unit direction");
  EXPECT_EQ(throwing.GetLockOnDirection(a, a), Vector3(0, 0, 0));
  // The search for ground sees layer 13 alone, so the ground object below must be put on that same
  // layer.
  throwing.groundMask = engine::LayerMask(1 << 13);
  a->GetTransform().SetPosition({0, 5, 0});
  // The zero vector is the answer for no ground, and looks the same as a hit at the origin.
  EXPECT_EQ(throwing.GetForwardGroundHit(a, {0, 0, 1}, 3.0f), Vector3(0, 0, 0)) << "no ground";
  engine::GameObject* ground = Make("ground");
  ground->SetLayer(13);
  auto* box = ground->AddComponent<engine::BoxCollider>();
  box->SetSize({100, 1, 100});
  // The box is 1 high, so with its centre at -0.5 its top lies at y = 0. The source at height 5
  // finds (0, 0, 0) beneath it, and 3 forward gives (0, 0, 3). The Step lets the new collider take
  // its place before the search.
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  Step();
  ExpectNear(throwing.GetForwardGroundHit(a, {0, 0, 1}, 3.0f), {0, 0, 3}, 1e-3f, "ground point moved forward");
}

}  // namespace
