// The combat cameras: the side they take when a hard lock starts, the side
// change, the framing arithmetic by the distance ratio, the yaw follow, and
// the same camera path at 30 and 60 frames a second.

#include "CameraLockFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace camtest {
namespace {

using CombatCameraTest = CameraLockFixture;

float Yaw(const engine::Transform& t) {
  float y = t.GetLocalEulerAngles().y;
  return y > 180.0f ? y - 360.0f : y;
}

TEST_F(CombatCameraTest, HardLockTakesTheSideNearerToTheMainCamera) {
  struct Case {
    engine::Vector3 mainCamera;
    bool left;
    engine::Vector3 offset;
  };
  // The group faces the target (+z); markers: left (3,2,-4), right (-3,2,-4).
  // The rendering camera stands off the player-target line (135 degrees).
  const Case cases[] = {
      {{4, 2, -4}, true, {3, 2, -4}},
      {{-4, 2, -4}, false, {-3, 2, -4}},
      {{0, 2, -4}, false, {-3, 2, -4}},  // a tie goes to the right
  };
  for (const Case& c : cases) {
    camera->GetTransform().SetPosition({-6, 3, -3});
    Obj(mainCam).GetTransform().SetPosition(c.mainCamera);
    lock->CameraLockTarget(enemy);
    EXPECT_EQ(combat[0]->is_use_left_offset, c.left) << c.mainCamera.x;
    EXPECT_EQ(combat[0]->FollowStage()->FollowOffset, c.offset) << c.mainCamera.x;
    EXPECT_NEAR(Yaw(groups[0]->GetTransform()), 0.0f, 0.01f);
    lock->CameraUnlockTarget();
    lock->current_cam_index = 0;
  }
}

TEST_F(CombatCameraTest, NearTargetInFrontTakesTheSubOffsets) {
  enemy->GetTransform().SetPosition({0, 0, 2});   // within 3.5
  camera->GetTransform().SetPosition({2, 3, 8});  // in front: a small view angle
  Obj(mainCam).GetTransform().SetPosition({3, 2, -3});
  lock->CameraLockTarget(enemy);
  EXPECT_TRUE(combat[0]->is_use_left_offset);
  EXPECT_EQ(combat[0]->FollowStage()->FollowOffset, (engine::Vector3{2, 1.5f, -2.5f}));
}

TEST_F(CombatCameraTest, ViewAngleAboveTheLimitKeepsThePivotYawAndTakesTheMiddle) {
  // Rendering camera right behind the player: the line from the group to the
  // camera runs against the player-target line (180 > 175 degrees).
  camera->GetTransform().SetPosition({0, 3, -8});
  pivot->GetTransform().SetLocalEulerAngles({0, 33, 0});
  lock->CameraLockTarget(enemy);
  EXPECT_NEAR(Yaw(groups[0]->GetTransform()), 33.0f, 0.01f);
  EXPECT_EQ(combat[0]->FollowStage()->FollowOffset, (engine::Vector3{0, 3, -5}));

  // Above 75 degrees with the target near counts as inside too.
  lock->CameraUnlockTarget();
  enemy->GetTransform().SetPosition({0, 0, 3});
  camera->GetTransform().SetPosition({8, 3, 0});  // 90 degrees
  lock->CameraLockTarget(enemy);
  EXPECT_EQ(combat[lock->current_cam_index]->FollowStage()->FollowOffset, (engine::Vector3{0, 3, -5}));
}

TEST_F(CombatCameraTest, SideChangeGoesToTheOtherCameraFromTheOldPose) {
  lock->CameraLockTarget(enemy);
  Frames(5);
  const engine::Vector3 pose = combat[0]->GetTransform().GetPosition();
  const float groupYaw = Yaw(groups[0]->GetTransform());
  lock->SmoothSwitchDualCamera(true);
  EXPECT_EQ(lock->current_cam_index, 1);
  EXPECT_TRUE(combat[1]->is_use_left_offset);
  EXPECT_EQ(combat[1]->FollowStage()->FollowOffset, combat[1]->left_offset);
  EXPECT_NEAR(Yaw(groups[1]->GetTransform()), groupYaw + 18.5f, 0.01f);
  EXPECT_EQ(combat[1]->GetTransform().GetPosition(), pose);
  EXPECT_EQ(groups[1]->target.Get(), enemy->fixed_head_pos->selfTransform.Get());
  lock->SmoothSwitchDualCamera(false);
  EXPECT_EQ(lock->current_cam_index, 0);
  EXPECT_NEAR(Yaw(groups[0]->GetTransform()), groupYaw, 0.01f);

  lock->CameraUnlockTarget();
  lock->SmoothSwitchDualCamera(true);  // without a hard target: nothing
  EXPECT_EQ(lock->current_cam_index, 0);
}

TEST_F(CombatCameraTest, MovingPlayerOnTheOtherSideAsksForTheSideChangeStandingStillDoesNot) {
  camera->GetTransform().SetPosition({-3, 2, -4});
  Obj(mainCam).GetTransform().SetPosition({4, 2, -4});
  lock->CameraLockTarget(enemy);
  ASSERT_TRUE(combat[0]->is_use_left_offset);
  // Seen from the right-hand camera the player stands right of the target: the
  // left camera is on the wrong side.
  ASSERT_EQ(game::GlobalVariables::CompareLeftRight(player->GetTransform().GetPosition(),
                                                    enemy->fixed_head_pos->GetTransform().GetPosition()),
            1);
  zone->angleBetweenLines = 20.0f;
  const float dolly = combat[0]->AimStage()->MinimumDolly;
  combat[0]->LateUpdate();
  EXPECT_EQ(lock->current_cam_index, 0) << "standing still: no switch";
  EXPECT_EQ(combat[0]->AimStage()->MinimumDolly, dolly) << "and no framing that frame";

  engine::GameObject* managerObject = Make("manager");
  auto* manager = managerObject->AddComponent<game::BasicBehaviour>();
  manager->h = 1.0f;
  player->basicBehavior = manager;
  combat[0]->LateUpdate();
  EXPECT_EQ(lock->current_cam_index, 1);
  EXPECT_FALSE(combat[1]->is_use_left_offset);
}

class FramingTest : public CombatCameraTest {
 protected:
  // Designer-like curves; the cases sit on their keys.
  void SetUp() override {
    CombatCameraTest::SetUp();
    c = combat[0];
    c->curve = engine::AnimationCurve({{0, 0}, {0.5f, 0.2f}, {1, 1}});
    c->curve_group_framing = engine::AnimationCurve({{0, 0}, {0.5f, 0.6f}, {1, 1}});
    c->curve_weight = engine::AnimationCurve({{0, 0}, {0.5f, 0.25f}, {1, 1}});
  }
  game::CombatDualCamera* c = nullptr;
};

TEST_F(FramingTest, FramingByTheDistanceRatio) {
  struct Case {
    float r, dolly, fov, size;
  };
  const float kept = 0.2f;  // the framing size before
  const Case cases[] = {
      {0.1f, 1, 60, 0.33f},                                        // near
      {0.37f, 1, 60, 0.33f},                                       // exactly the near bound
      {0.37f + 0.165f, 1 + 26 * 0.0f, 60, 0.33f - 0.195f * 0.6f},  // framing curve key 0.5
      {0.7f, 0, 60, 0.135f},                                       // framing curve's end
      {0.37f + 1.63f, 1 + 26 * 0.2f, 60, 0.135f},                  // dolly curve key 0.5
      {3.63f, 27, 60, 0.135f},                                     // far bound, still inside
      {3.64f, 27, 60, kept},                                       // beyond: size unchanged
  };
  for (const Case& k : cases) {
    const auto f = c->FramingFor(k.r, kept);
    if (k.r > 0.37f && k.r < 0.6f) {
      // Off the dolly curve's keys: only the framing size is on a key.
      EXPECT_NEAR(f.size, k.size, 1e-4f) << k.r;
      continue;
    }
    if (k.dolly > 0) {
      EXPECT_NEAR(f.dolly, k.dolly, 1e-4f) << k.r;
    }
    EXPECT_NEAR(f.fov, k.fov, 1e-4f) << k.r;
    EXPECT_NEAR(f.size, k.size, 1e-4f) << k.r;
  }
}

TEST_F(FramingTest, LateStepWeighsTheTargetAndSetsTheAimStage) {
  lock->CameraLockTarget(enemy);
  Frames(2);
  // Place the camera so that r = 1 (weight curve key 0.5): the player-target
  // distance over the camera-group distance.
  engine::TargetGroup* tg = groups[0]->selfTargetGroup.Get();
  const float d1 =
      engine::Vector3::Distance(tg->targets[0].target->GetPosition(), tg->targets[1].target->GetPosition());
  const engine::Vector3 g = groups[0]->GetTransform().GetPosition();
  c->GetTransform().SetPosition(g + engine::Vector3{0, 0, -d1});
  zone->angleBetweenLines = 179.0f;  // no yaw follow
  c->LateUpdate();
  EXPECT_NEAR(c->result_distance, 1.0f, 1e-4f);
  EXPECT_NEAR(c->curve_weight_evaluate, 0.25f, 1e-4f);
  EXPECT_NEAR(groups[0]->Weight(0), 1.0f, 1e-5f);
  EXPECT_NEAR(groups[0]->Weight(1), 1.75f, 1e-4f);
  EXPECT_NEAR(c->far_max_angle_between, 155.0f, 1e-3f);
  EXPECT_NEAR(c->normal_speed_modify, 1.3f, 1e-4f);
  const auto expected = c->FramingFor(1.0f, 0.0f);
  EXPECT_NEAR(c->AimStage()->MinimumDolly, expected.dolly, 1e-4f);
  EXPECT_NEAR(c->AimStage()->GroupFramingSize, 0.135f, 1e-5f);
}

TEST_F(FramingTest, CameraOnItsGroupKeepsTheLastFraming) {
  lock->CameraLockTarget(enemy);
  Frames(2);
  const float dolly = c->AimStage()->MinimumDolly;
  const float size = c->AimStage()->GroupFramingSize;
  const float weight = groups[0]->Weight(1);
  c->GetTransform().SetPosition(groups[0]->GetTransform().GetPosition());
  c->LateUpdate();
  EXPECT_EQ(c->AimStage()->MinimumDolly, dolly);
  EXPECT_EQ(c->AimStage()->GroupFramingSize, size);
  EXPECT_EQ(groups[0]->Weight(1), weight);
  EXPECT_TRUE(std::isfinite(c->result_distance));
  Step(kDt);
  EXPECT_TRUE(std::isfinite(camera->GetTransform().GetPosition().x));
}

TEST_F(FramingTest, EqualCurveBoundsReadTheCurveAtZero) {
  c->min_distance_weight = c->max_distance_weight = 1.0f;
  lock->CameraLockTarget(enemy);
  Frames(2);
  zone->angleBetweenLines = 179.0f;
  c->LateUpdate();
  EXPECT_EQ(c->curve_weight_evaluate, 0.0f);
  EXPECT_NEAR(groups[0]->Weight(1), 1.0f, 1e-5f);
}

TEST_F(CombatCameraTest, YawFollowTurnsTheGroupTowardTheLineAndStopsWhileBlending) {
  camera->GetTransform().SetPosition({3, 2, -4});
  Obj(mainCam).GetTransform().SetPosition({-4, 2, -4});
  lock->CameraLockTarget(enemy);  // the right camera; player shows right of target
  Frames(2);
  enemy->GetTransform().SetPosition({-4, 0, 6});  // the line turns left
  const float before = Yaw(groups[0]->GetTransform());
  Frames(30);
  const float lineYaw = std::atan2(-4.0f, 6.0f) * engine::Mathf::Rad2Deg;
  const float after = Yaw(groups[0]->GetTransform());
  EXPECT_LT(after, before - 1.0f);
  EXPECT_GT(after, lineYaw - 0.5f);

  brain->DefaultBlend = Blend(engine::CameraBlendStyle::Linear, 5.0f);
  lock->SmoothSwitchDualCamera(false);  // to the other camera, same side
  Step(kDt);
  ASSERT_TRUE(brain->IsBlending());
  const float blendingYaw = Yaw(groups[1]->GetTransform());
  const float weight = groups[1]->Weight(1);
  enemy->GetTransform().SetPosition({-8, 0, 6});
  Frames(10);
  EXPECT_NEAR(Yaw(groups[1]->GetTransform()), blendingYaw, 1e-4f);
  EXPECT_NE(groups[1]->Weight(1), weight) << "the weights still follow the fight while blending";
}

TEST_F(CombatCameraTest, YawFollowRunsOnlyWithinItsViewAngles) {
  struct Case {
    engine::Vector3 enemyAt;
    float angle;
    bool follows;
  };
  const Case cases[] = {
      {{-2, 0, 6}, 100.0f, true},     // far apart: up to the far limit
      {{-2, 0, 6}, 175.0f, false},    // beyond the far limit
      {{-1, 0, 2.2f}, 80.0f, true},   // near, below 90 degrees
      {{-1, 0, 2.2f}, 95.0f, false},  // near at 90 or more
  };
  for (const Case& c : cases) {
    camera->GetTransform().SetPosition({3, 2, -4});
    Obj(mainCam).GetTransform().SetPosition({-4, 2, -4});
    enemy->GetTransform().SetPosition(c.enemyAt);
    lock->CameraLockTarget(enemy);
    Frames(2);
    game::CombatDualCamera* live = combat[static_cast<size_t>(lock->current_cam_index)];
    engine::Transform& group = groups[static_cast<size_t>(lock->current_cam_index)]->GetTransform();
    group.SetLocalEulerAngles({0, 0, 0});
    zone->angleBetweenLines = c.angle;
    live->LateUpdate();
    EXPECT_EQ(std::fabs(Yaw(group)) > 0.01f, c.follows) << c.enemyAt.z << " at " << c.angle;
    lock->CameraUnlockTarget();
    Frames(1);
  }
}

// The camera path of a fight: the enemy circles the standing player.
std::vector<engine::Vector3> PathAt(float dt) {
  struct Run : CameraLockFixture {
    void TestBody() override {}
    using CameraLockFixture::SetUp;
    using CameraLockFixture::TearDown;
    void Frame(float dt) { world->Frame(dt); }
  } run;
  run.SetUp();
  run.brain->DefaultBlend = CameraLockFixture::Blend(engine::CameraBlendStyle::EaseInOut, 0.5f);
  run.camera->GetTransform().SetPosition({3, 2, -4});
  run.Obj(run.mainCam).GetTransform().SetPosition({-4, 2, -4});
  run.lock->CameraLockTarget(run.enemy);
  std::vector<engine::Vector3> path;
  const int frames = static_cast<int>(std::lround(3.0f / dt));
  const int every = static_cast<int>(std::lround((1.0f / 30.0f) / dt));
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) * dt;
    const float a = -0.6f * t;  // radians, turning left
    run.enemy->GetTransform().SetPosition({6 * std::sin(a), 0, 6 * std::cos(a)});
    run.Frame(dt);
    if (i % every == 0) path.push_back(run.camera->GetTransform().GetPosition());
  }
  run.TearDown();
  return path;
}

TEST(CombatCameraPath, ThirtyAndSixtyFramesASecondGiveTheSamePath) {
  const std::vector<engine::Vector3> at30 = PathAt(1.0f / 30.0f);
  const std::vector<engine::Vector3> at60 = PathAt(1.0f / 60.0f);
  ASSERT_EQ(at30.size(), at60.size());
  ASSERT_GT(at30.size(), 80u);
  // Samples every 1/30 s. In the lock's first half-second the framing ratio
  // reads the camera's pose of the frame before, a frame that lasts twice as
  // long at 30 fps, so the blend-in differs a little; then the paths agree.
  constexpr size_t kSettled = 15;
  float early = 0.0f, settled = 0.0f;
  for (size_t i = 0; i < at30.size(); ++i) {
    const float d = engine::Vector3::Distance(at30[i], at60[i]);
    (i < kSettled ? early : settled) = std::max(i < kSettled ? early : settled, d);
  }
  EXPECT_LT(early, 0.5f);
  EXPECT_LT(settled, 0.06f);
  // The camera did follow the fight.
  EXPECT_GT(engine::Vector3::Distance(at60.front(), at60.back()), 1.0f);
}

}  // namespace
}  // namespace camtest
