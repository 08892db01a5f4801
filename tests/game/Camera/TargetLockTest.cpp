// Soft and hard lock rules of the lock hub: who is locked, which camera is
// live, which icon shows, and when a lock ends.

#include "CameraLockFixture.h"

#include "Camera/LookForwardCameraButton.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace camtest {
namespace {

using TargetLockTest = CameraLockFixture;

// Maps a local yaw from 0..360 to -180..180, so 350 becomes -10 and 180 stays 180. Without it, a
// yaw a hair below zero would read as almost 360 and fail a comparison with 0.
float YawOf(const engine::Transform& t) {
  float y = t.GetLocalEulerAngles().y;
  return y > 180.0f ? y - 360.0f : y;
}

// Combat camera zero is live together with the main camera from the start, yet the current camera
// is the main one as long as nothing is locked. There is no last camera until the first switch.
TEST_F(TargetLockTest, FirstFrameLeavesCombatCameraZeroLiveAndNoLastCamera) {
  EXPECT_EQ(lock->current_cam_index, 0);
  EXPECT_TRUE(Live(combat[0]));
  EXPECT_FALSE(Live(combat[1]));
  EXPECT_TRUE(Live(mainCam));
  EXPECT_EQ(lock->GetLastActivedCamera(), nullptr);
  EXPECT_EQ(lock->GetCurrentVirtualCamera(), mainCam);
  // The combat cameras copied their group's markers.
  EXPECT_EQ(combat[0]->right_offset, (engine::Vector3{-3, 2, -4}));
  EXPECT_EQ(combat[1]->mid_offset, (engine::Vector3{0, 3, -5}));
}

// The target stands on the +x side, so the player's yaw has to become 90. No frame runs in this
// test: the icon, the list, the turn and the timeout routine are all in place when the call
// returns.
TEST_F(TargetLockTest, SoftLockMarksTheTargetAndTurnsThePlayer) {
  other->GetTransform().SetPosition({6, 0, 0});
  lock->SoftLockTarget(other);
  EXPECT_EQ(lock->soft_targeted_entity.Get(), other);
  EXPECT_TRUE(Obj(softIcon).ActiveSelf());
  ASSERT_EQ(lock->heathbarActivedList.size(), 1u);
  EXPECT_NEAR(YawOf(player->GetTransform()), 90.0f, 0.01f);
  EXPECT_TRUE(lock->IsUnlockRoutineRunning());
  // A second soft lock of the same enemy keeps the duplicate in the list.
  lock->SoftLockTarget(other);
  // The list grows by one per call, not per enemy, so its size can't be read as a number of
  // distinct enemies.
  EXPECT_EQ(lock->heathbarActivedList.size(), 2u);
}

// The stun check has to come before any side effect. Target, icon, health bar list and timeout
// routine are checked one by one, so a partly applied lock would show.
TEST_F(TargetLockTest, SoftLockWhileStunnedChangesNothing) {
  player->IsStunt = true;
  lock->SoftLockTarget(enemy);
  EXPECT_FALSE(lock->soft_targeted_entity);
  EXPECT_FALSE(Obj(softIcon).ActiveSelf());
  EXPECT_TRUE(lock->heathbarActivedList.empty());
  EXPECT_FALSE(lock->IsUnlockRoutineRunning());
}

// The two waits bracket the timeout: the lock must live at 3.1 s and be gone at 3.3 s. When it
// lapses the routine stops and its counter returns to zero, ready for the next lock.
TEST_F(TargetLockTest, SoftLockLapsesAboutThreePointTwoSecondsAfterTheLast) {
  lock->SoftLockTarget(enemy);
  Simulate(3.1f, 0.02f);
  EXPECT_TRUE(lock->soft_targeted_entity) << "lapsed early";
  Simulate(0.2f, 0.02f);
  EXPECT_FALSE(lock->soft_targeted_entity);
  EXPECT_FALSE(Obj(softIcon).ActiveSelf());
  EXPECT_FALSE(lock->IsUnlockRoutineRunning());
  EXPECT_EQ(lock->count_time_lock, 0.0f);
}

TEST_F(TargetLockTest, NewSoftLockRestartsTheWindow) {
  lock->SoftLockTarget(enemy);
  Simulate(2.0f, 0.02f);
  lock->SoftLockTarget(enemy);
  // No frame has run since the second lock, so the call itself must zero the counter.
  EXPECT_EQ(lock->count_time_lock, 0.0f);
  Simulate(2.9f, 0.02f);  // 4.9 s after the first lock, 2.9 s after the second
  EXPECT_TRUE(lock->soft_targeted_entity);
  // Brings the time since the second lock to 3.3 s, past the window.
  Simulate(0.4f, 0.02f);
  EXPECT_FALSE(lock->soft_targeted_entity);
}

// The limit itself counts as out of range: 16.99 keeps the lock and exactly 17 ends it. The enemy
// is moved after the lock is made, so the per-frame check is what ends it.
TEST_F(TargetLockTest, SoftLockEndsOutOfRangeOrWhenTheTargetGoesInactive) {
  struct Case {
    float distance;
    bool kept;
  };
  for (const Case c : {Case{16.99f, true}, Case{17.0f, false}, Case{25.0f, false}}) {
    lock->SoftLockTarget(enemy);
    enemy->GetTransform().SetPosition({0, 0, c.distance});
    Step(kDt);
    EXPECT_EQ(static_cast<bool>(lock->soft_targeted_entity), c.kept) << c.distance;
    // Gives the next case a fresh lock, whether or not this one has already ended.
    lock->SoftUnlockTarget();
  }
  // Back well inside the range, so that inactivity is the one reason left for the lock to end.
  enemy->GetTransform().SetPosition({0, 0, 6});
  lock->SoftLockTarget(enemy);
  Obj(enemy).SetActive(false);
  Step(kDt);
  EXPECT_FALSE(lock->soft_targeted_entity);
  EXPECT_FALSE(Obj(softIcon).ActiveSelf());
}

// The enemy has 10 health and takes 20, so the hit kills it. No frame runs afterwards: the soft
// lock has to be dropped during ChangeCurrentHP. Locking the other enemy first makes sure this
// also works after the soft target has changed.
TEST_F(TargetLockTest, SoftTargetKilledByThePlayerIsLetGo) {
  enemy->EntityFirstFrame();
  enemy->entityCurrentMaxHP = enemy->_currentHP = 10;
  lock->SoftLockTarget(other);
  lock->SoftLockTarget(enemy);
  EXPECT_TRUE(enemy->ChangeCurrentHP(player, -20, false, game::DamageSide::None, {0, 0, 0}, 10.0f));
  EXPECT_FALSE(lock->soft_targeted_entity);
  EXPECT_FALSE(Obj(softIcon).ActiveSelf());
}

// The hub gets no call when the object is destroyed, so it must notice the dead reference in its
// next update and hide the icon then.
TEST_F(TargetLockTest, DestroyedSoftTargetTakesItsIconAlong) {
  lock->SoftLockTarget(enemy);
  engine::DestroyImmediate(&Obj(enemy));
  Step(kDt);
  EXPECT_FALSE(Obj(softIcon).ActiveSelf());
}

// Everything up to the step is expected as soon as CameraLockTarget returns, including the links
// handed to the orbit camera, the zone and the target group. The group aims at the enemy's head
// point, not at its root transform.
TEST_F(TargetLockTest, HardLockHandsTheViewToACombatCamera) {
  lock->SoftLockTarget(enemy);
  lock->CameraLockTarget(enemy);
  EXPECT_EQ(lock->targeted_entity.Get(), enemy);
  EXPECT_FALSE(lock->soft_targeted_entity) << "a hard lock drops the soft lock";
  EXPECT_FALSE(Obj(softIcon).ActiveSelf());
  EXPECT_TRUE(Obj(hardIcon).ActiveSelf());
  EXPECT_FALSE(Live(mainCam));
  EXPECT_TRUE(Live(combat[0]));
  EXPECT_FALSE(Live(combat[1]));
  EXPECT_EQ(lock->GetCurrentVirtualCamera(), combat[0]);
  EXPECT_EQ(orbit->targetOfCamera.Get(), enemy);
  EXPECT_TRUE(orbit->isLockToTarget);
  EXPECT_EQ(zone->enemy.Get(), &enemy->GetTransform());
  EXPECT_EQ(zone->combat_dual_group.Get(), &groups[0]->GetTransform());
  EXPECT_EQ(groups[0]->target.Get(), enemy->fixed_head_pos->selfTransform.Get());
  // The brain picks its active camera during a frame, so it can be asked only after this step.
  Step(kDt);
  EXPECT_EQ(brain->ActiveVirtualCamera(), combat[0]->selfVCamera.Get());
}

// A repeated lock must not switch cameras: the index stays 0 and there is still no last camera.
// The player, turned away to 120, comes back to yaw 0. A different target moves the view from
// camera 0 to camera 1, and the new target goes into group 1.
TEST_F(TargetLockTest, LockingTheSameTargetOnlyTurnsThePlayerAnotherGoesToTheOtherCamera) {
  lock->CameraLockTarget(enemy);
  player->GetTransform().SetLocalEulerAngles({0, 120, 0});
  lock->CameraLockTarget(enemy);
  EXPECT_EQ(lock->current_cam_index, 0);
  EXPECT_EQ(lock->GetLastActivedCamera(), nullptr);
  EXPECT_NEAR(YawOf(player->GetTransform()), 0.0f, 0.01f);

  lock->CameraLockTarget(other);
  EXPECT_EQ(lock->targeted_entity.Get(), other);
  EXPECT_EQ(lock->current_cam_index, 1);
  EXPECT_EQ(lock->last_cam_index, 0);
  EXPECT_EQ(lock->GetLastActivedCamera(), combat[0]);
  EXPECT_TRUE(Live(combat[1]));
  EXPECT_FALSE(Live(combat[0]));
  EXPECT_EQ(groups[1]->target.Get(), other->fixed_head_pos->selfTransform.Get());
  EXPECT_EQ(orbit->targetOfCamera.Get(), other);
}

// The hard lock has the same limit as the soft one, with 17 itself outside. The enemy returns to 6
// before each lock, so both cases start in range.
TEST_F(TargetLockTest, HardLockEndsAtTheUnlockDistance) {
  struct Case {
    float distance;
    bool kept;
  };
  for (const Case c : {Case{16.99f, true}, Case{17.0f, false}}) {
    enemy->GetTransform().SetPosition({0, 0, 6});
    lock->CameraLockTarget(enemy);
    enemy->GetTransform().SetPosition({0, 0, c.distance});
    Step(kDt);
    EXPECT_EQ(static_cast<bool>(lock->targeted_entity), c.kept) << c.distance;
    EXPECT_EQ(Live(mainCam), !c.kept) << c.distance;
    // A lock left over from the kept case would make the next CameraLockTarget take the
    // same-target path, which does not hand over the view again.
    if (lock->targeted_entity) lock->CameraUnlockTarget();
  }
  // These checks follow the 17.0 case, where distance ended the lock, so they show that this path
  // also clears the icon, the orbit camera and the zone.
  EXPECT_FALSE(Obj(hardIcon).ActiveSelf());
  EXPECT_FALSE(orbit->isLockToTarget);
  EXPECT_FALSE(zone->enemy);
  EXPECT_FALSE(zone->combat_dual_group);
}

TEST_F(TargetLockTest, CameraDragEndsTheHardLockAndThePivotTakesTheCombatView) {
  lock->CameraLockTarget(enemy);
  Frames(3);
  // The yaw of 40 exists nowhere but on the combat camera. The drag below sets the flag without
  // any distance, so the pivot can have taken that yaw only from this view.
  combat[0]->GetTransform().SetLocalRotation(engine::Quaternion::Euler(10, 40, 0));
  touch->isRotating = true;
  Step(kDt);
  EXPECT_FALSE(lock->targeted_entity);
  EXPECT_TRUE(Live(mainCam));
  EXPECT_FALSE(Live(combat[0]));
  EXPECT_NEAR(YawOf(pivot->GetTransform()), 40.0f, 0.01f);
}

// A tap on the hard-locked enemy steps the lock down from hard to soft instead of removing it. The
// collider is passed straight to the hub, so no ray or touch input takes part.
TEST_F(TargetLockTest, TapOnTheHardLockedEnemyLeavesItSoftLocked) {
  auto* collider = Obj(enemy).AddComponent<engine::SphereCollider>();
  lock->CameraLockTarget(enemy);
  lock->SelectAndLockTargetRaycastHit(collider);
  EXPECT_FALSE(lock->targeted_entity);
  EXPECT_TRUE(Live(mainCam));
  EXPECT_EQ(lock->soft_targeted_entity.Get(), enemy);
  EXPECT_EQ(lock->raycasted_entity.Get(), enemy);

  // A collider without an entity drops the soft lock.
  auto* rock = Make("rock")->AddComponent<engine::SphereCollider>();
  lock->SelectAndLockTargetRaycastHit(rock);
  EXPECT_FALSE(lock->soft_targeted_entity);
  EXPECT_FALSE(lock->raycasted_entity);
}

// As with a destroyed soft target, one frame is enough to notice the loss. The view, the icon and
// the orbit camera's flag must all be released, or the game would keep looking through a camera
// without a target.
TEST_F(TargetLockTest, DestroyedHardTargetGivesTheViewBack) {
  lock->CameraLockTarget(enemy);
  engine::DestroyImmediate(&Obj(enemy));
  Step(kDt);
  EXPECT_TRUE(Live(mainCam));
  EXPECT_FALSE(Live(combat[0]));
  EXPECT_FALSE(Obj(hardIcon).ActiveSelf());
  EXPECT_FALSE(orbit->isLockToTarget);
  EXPECT_EQ(lock->GetCurrentVirtualCamera(), mainCam);
}

// With two combat cameras the index goes 0, 1, 0, and the last camera is the one just left: first
// combat[0], then combat[1].
TEST_F(TargetLockTest, LastCameraFollowsEverySwitch) {
  EXPECT_EQ(lock->GetLastActivedCamera(), nullptr);
  EXPECT_EQ(lock->GetNextCamIndex(), 1);
  EXPECT_EQ(lock->GetNextCombatDualCamera(), combat[1]);
  lock->SwitchToNextCombatdualCamera();
  EXPECT_EQ(lock->GetLastActivedCamera(), combat[0]);
  lock->SwitchToNextCombatdualCamera();
  EXPECT_EQ(lock->GetLastActivedCamera(), combat[1]);
  EXPECT_EQ(lock->current_cam_index, 0);
  // An index outside the two cameras gives -1 and a null camera, so callers must be ready for
  // null.
  lock->current_cam_index = 5;  // never produced; asked anyway
  EXPECT_EQ(lock->GetNextCamIndex(), -1);
  EXPECT_EQ(lock->GetNextCombatDualCamera(), nullptr);
  EXPECT_EQ(lock->GetCurrentVirtualCamera(), mainCam);
}

TEST_F(TargetLockTest, SoftIconFollowsItsTargetOnScreenAndHidesTheHardIconsMove) {
  brain->SetEnabled(false);  // the rendering camera stays where the test puts it
  camera->GetTransform().SetPosition({0, 3, -8});
  Step(kDt);
  lock->CameraLockTarget(enemy);
  // The order matters: a hard lock drops the soft lock, so both can exist together only when the
  // soft one comes second.
  lock->SoftLockTarget(other);  // the attack button may soft-lock on top
  Step(kDt);
  const engine::Vector3 otherScreen = camera->WorldToScreenPoint(other->GetTransform().GetPosition());
  EXPECT_NEAR(softIcon->GetTransform().GetPosition().x, otherScreen.x, 0.5f);
  EXPECT_NEAR(softIcon->GetTransform().GetPosition().y, otherScreen.y, 0.5f);
  // While the soft lock exists the hard icon must keep its place. One frame after SoftUnlockTarget
  // it has to be over its enemy again.
  const engine::Vector3 hardBefore = hardIcon->GetTransform().GetPosition();
  Step(kDt);
  EXPECT_EQ(hardIcon->GetTransform().GetPosition(), hardBefore);
  lock->SoftUnlockTarget();
  Step(kDt);
  const engine::Vector3 enemyScreen = camera->WorldToScreenPoint(enemy->GetTransform().GetPosition());
  EXPECT_NEAR(hardIcon->GetTransform().GetPosition().x, enemyScreen.x, 0.5f);
}

TEST_F(TargetLockTest, ComfortSwingOnlyWhenTheTargetIsBehindTheView) {
  // Main virtual camera behind the player, looking along +z.
  Obj(mainCam).GetTransform().SetPosition({0, 2, -5});
  // Written straight to the field, so that SoftLockTarget does not turn the player or start the
  // timeout.
  lock->soft_targeted_entity = enemy;  // in front: comfortable
  EXPECT_EQ(lock->ComfortSwing(), 0.0f);
  enemy->GetTransform().SetPosition({-0.5f, 0, -4});  // behind the player
  // The swing may go to either side, so only its size is compared.
  EXPECT_EQ(std::fabs(lock->ComfortSwing()), game::SelectAndLockTarget::kComfortSwing);
}

// Replaces the button's target search, so the test decides what is found. The counter tells a
// press that searched from one that did not.
class FakeLockButton final : public game::LookForwardCameraButton {
 public:
  game::EntityBase* found = nullptr;
  int asked = 0;

 protected:
  game::EntityBase* ChooseTarget() override {
    ++asked;
    return found;
  }
};

TEST_F(TargetLockTest, LockButtonLocksWhatTheAutoTargetFindsAndUnlocksOnTheNextPress) {
  auto* button = Make("Lock Button")->AddComponent<FakeLockButton>();
  button->selectAndLockTarget = lock;
  button->Press();
  EXPECT_EQ(button->asked, 1);
  EXPECT_FALSE(lock->targeted_entity) << "nothing found, nothing locked";
  EXPECT_TRUE(Live(mainCam));

  button->found = enemy;
  button->Press();
  EXPECT_EQ(lock->targeted_entity.Get(), enemy);
  EXPECT_FALSE(Live(mainCam));

  // The search would still find the enemy. If the press searched after unlocking, it would lock
  // again, so the count has to stay at 2.
  button->Press();
  EXPECT_EQ(button->asked, 2) << "with a hard target the press only unlocks";
  EXPECT_FALSE(lock->targeted_entity);
  EXPECT_TRUE(Live(mainCam));
}

}  // namespace
}  // namespace camtest
