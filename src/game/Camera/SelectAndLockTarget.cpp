/*
 * Holds the hard and soft lock on an entity and switches the view to match. A soft lock shows an
 * icon, turns the player, may swing the free view and runs out after a time; a hard lock hands the
 * view to one of two combat cameras. Those two take turns: a change of target prepares the idle
 * one with its own group, then makes it live. Preparing runs in a fixed order of target, group yaw
 * and side offset. hardLocked_ outlasts the locked entity, so Update can still restore the free
 * view after it is destroyed.
 */
#include "Camera/SelectAndLockTarget.h"

#include "Camera/CameraRotationZone.h"
#include "Camera/CameraTouchingRaycastUpdate.h"
#include "Camera/CombatDualCamera.h"
#include "Camera/CombatDualGroup.h"
#include "Camera/FixedHeadPos.h"
#include "Camera/MainVirtualCamera.h"
#include "Camera/MaterialPool.h"
#include "Camera/RotateHeadPos.h"
#include "Camera/ThirdPersonOrbitCam.h"
#include "EntityBase.h"
#include "Human/Enemy/EnemyBase.h"
#include "Human/MoveBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "_GameManagers/CreativeBuild.h"
#include "_Global/GlobalVariables.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/camera/Camera.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <unordered_set>

namespace game {

void SelectAndLockTarget::Describe(engine::TypeBuilder<SelectAndLockTarget>& type) {
  type.Field("distance_unlock_cam", &SelectAndLockTarget::distance_unlock_cam)
      .AtLeast(0.0)
      .Field("player", &SelectAndLockTarget::player)
      .Field("cam", &SelectAndLockTarget::cam)
      .Field("cameraTouchingRaycastUpdate", &SelectAndLockTarget::cameraTouchingRaycastUpdate)
      .Field("rotateHeadPos", &SelectAndLockTarget::rotateHeadPos)
      .Field("materialPool", &SelectAndLockTarget::materialPool)
      .Field("cameraRotationZone", &SelectAndLockTarget::cameraRotationZone)
      .Field("main_cam", &SelectAndLockTarget::main_cam)
      .Field("combat_dual_cameras", &SelectAndLockTarget::combat_dual_cameras)
      .Field("combat_dual_groups", &SelectAndLockTarget::combat_dual_groups)
      .Field("near_distance", &SelectAndLockTarget::near_distance)
      .Field("far_max_angle_between", &SelectAndLockTarget::far_max_angle_between)
      .Field("uncomfortHorizontalAngle", &SelectAndLockTarget::uncomfortHorizontalAngle)
      .Field("rotationThreshold", &SelectAndLockTarget::rotationThreshold)
      .Field("hardLock", &SelectAndLockTarget::hardLock)
      .Field("softLock", &SelectAndLockTarget::softLock)
      .Field("hardLock_gameObj", &SelectAndLockTarget::hardLock_gameObj)
      .Field("softLock_gameObj", &SelectAndLockTarget::softLock_gameObj)
      .Field("visualizeSearchBox", &SelectAndLockTarget::visualizeSearchBox)
      .Field("max_time_lock", &SelectAndLockTarget::max_time_lock)
      .Field("detectLayerMask", &SelectAndLockTarget::detectLayerMask)
      .Operation("CameraUnlockTarget", &SelectAndLockTarget::CameraUnlockTarget)
      .Operation("SoftUnlockTarget", &SelectAndLockTarget::SoftUnlockTarget);
}

// ---- helpers ----

CombatDualCamera* SelectAndLockTarget::CombatCamera(int index) const {
  // The -1 that GetNextCamIndex can return ends here as null, so callers need just a null test.
  if (index < 0 || index > 1) return nullptr;
  return combat_dual_cameras[static_cast<size_t>(index)].Get();
}

CombatDualGroup* SelectAndLockTarget::CombatGroup(int index) const {
  if (index < 0 || index > 1) return nullptr;
  return combat_dual_groups[static_cast<size_t>(index)].Get();
}

engine::Transform* SelectAndLockTarget::HeadPoint(EntityBase* entity) {
  if (!entity) return nullptr;
  // A head point that has not yet cached its transform in Awake counts as missing, and the
  // entity's own transform is used.
  if (FixedHeadPos* head = entity->fixed_head_pos.Get(); head && head->selfTransform) return head->selfTransform.Get();
  return &entity->GetTransform();
}

// Tries the global transform, then the global camera, then the references of the rotation zone.
// Null means none of them is set, and the caller must supply a position of its own.
engine::Transform* SelectAndLockTarget::RenderingCameraTransform() const {
  if (engine::Transform* t = GlobalVariables::mainCameraTransform.Get()) return t;
  if (engine::Camera* c = GlobalVariables::mainCamera.Get()) return &c->GetTransform();
  if (CameraRotationZone* zone = cameraRotationZone.Get()) {
    if (zone->main_camera_transform) return zone->main_camera_transform.Get();
    if (zone->main_camera) return &zone->main_camera->GetTransform();
  }
  return nullptr;
}

float SelectAndLockTarget::PlayerDistanceTo(const EntityBase& entity) const {
  // Without a player the distance is 0, so a lock is not dropped for distance as long as
  // distance_unlock_cam is above 0.
  if (!player) return 0.0f;
  return engine::Vector3::Distance(player->GetTransform().GetPosition(), entity.GetTransform().GetPosition());
}

void SelectAndLockTarget::TurnPlayerToward(EntityBase& target) const {
  PlayerCharacter* p = player.Get();
  if (!p || !p->moveBehaviour) return;
  p->moveBehaviour->InstantRotateToDirection(target.GetTransform().GetPosition() -
                                             p->GetTransform().GetLocalPosition());
}

// Null both clears the orbit camera's target and takes its lock flag down, so the two cannot
// disagree.
void SelectAndLockTarget::LockOrbitCamera(EntityBase* target) const {
  if (ThirdPersonOrbitCam* orbit = cam.Get()) {
    orbit->targetOfCamera = target;
    orbit->isLockToTarget = target != nullptr;
  }
}

void SelectAndLockTarget::ShowIcon(const engine::Ref<engine::GameObject>& icon, bool shown) const {
  if (engine::GameObject* go = icon.Get()) go->SetActive(shown);
}

bool SelectAndLockTarget::IsIconShown(const engine::Ref<engine::GameObject>& icon) const {
  engine::GameObject* go = icon.Get();
  // Reads the icon's own flag, so an icon under a hidden parent still counts as shown.
  return go && go->ActiveSelf();
}

// ---- lifecycle ----

void SelectAndLockTarget::Start() {
  // Both combat cameras get InitStart before SetActivedCombatdualCamera turns any of them off.
  for (auto& camera : combat_dual_cameras) {
    if (camera) camera->InitStart();
  }
  current_cam_index = 0;
  SetActivedCombatdualCamera(0);
}

void SelectAndLockTarget::Update() {
  if (EntityBase* hard = targeted_entity.Get()) {
    // A drag by the player also ends the hard lock. The flag is just read here;
    // RotateHeadPos::LateUpdate clears it when it uses the drag step.
    const bool dragging = cameraTouchingRaycastUpdate && cameraTouchingRaycastUpdate->isRotating;
    if (PlayerDistanceTo(*hard) >= distance_unlock_cam || dragging) CameraUnlockTarget();
  } else if (hardLocked_) {
    // The locked entity was destroyed: nothing else would bring the view back.
    CameraUnlockTarget();
  } else if (EntityBase* soft = soft_targeted_entity.Get()) {
    // The distance of a soft target is checked just while no hard lock is held.
    if (PlayerDistanceTo(*soft) >= distance_unlock_cam) SoftUnlockTarget();
  }
  // Looked up again because the branch above may have dropped the target. This catches a target
  // that was deactivated, and the branch below an icon left over from one that was destroyed.
  if (EntityBase* soft = soft_targeted_entity.Get()) {
    if (!soft->GetGameObject().ActiveInHierarchy()) SoftUnlockTarget();
  } else if (IsIconShown(softLock_gameObj)) {
    SoftUnlockTarget();
  }
}

void SelectAndLockTarget::PlaceIcon(engine::RectTransform* icon, EntityBase& entity) const {
  engine::Camera* camera = GlobalVariables::mainCamera.Get();
  if (!camera) camera = engine::Camera::main();
  if (!icon || !camera) return;
  engine::Transform* point = entity.LockTargetIconPosition.Get();
  const engine::Vector3 world = point ? point->GetPosition() : entity.GetTransform().GetPosition();
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  // A projection that is not finite leaves the icon where it was, rather than writing a broken
  // position into its transform.
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
  engine::Transform& t = icon->GetTransform();
  // Keeps the icon's own z; the depth from the projection is not wanted in the UI.
  t.SetPosition({screen.x, screen.y, t.GetPosition().z});
}

void SelectAndLockTarget::LateUpdate() {
  // The soft icon comes first, and while it is shown the hard icon is not placed. That is why the
  // hard lock paths call SoftUnlockTarget before they show theirs.
  if (IsIconShown(softLock_gameObj)) {
    if (EntityBase* soft = soft_targeted_entity.Get()) PlaceIcon(softLock.Get(), *soft);
  } else if (IsIconShown(hardLock_gameObj)) {
    if (EntityBase* hard = targeted_entity.Get()) PlaceIcon(hardLock.Get(), *hard);
  }
}

// ---- soft lock ----

void SelectAndLockTarget::SoftLockTarget(EntityBase* target) {
  if (!target) return;
  // A player in this state takes no new soft lock, but one already held stays.
  if (player && player->IsStunt) return;
  target->ShowHealthBar();
  heathbarActivedList.push_back(target);
  ShowIcon(softLock_gameObj, true);
  // Must be set before RotateCamToComfortAngle, since ComfortSwing reads the target from this
  // field.
  soft_targeted_entity = target;
  RotateCamToComfortAngle();
  TurnPlayerToward(*target);
  // A running countdown starts over instead of getting a second routine beside it; two would both
  // add to count_time_lock and end the lock early.
  if (unlockRoutine_.IsRunning()) {
    count_time_lock = 0.0f;
  } else {
    unlockRoutine_ = StartCoroutine(CountUnlockTarget());
  }
  ShowSearchRange(*target);
}

void SelectAndLockTarget::ShowSearchRange(EntityBase& target) {
  CreativeBuild* build = CreativeBuild::instance.Get();
  auto* enemy = dynamic_cast<EnemyBase*>(&target);
  engine::GameObject* box = visualizeSearchBox.Get();
  if (!build || !build->isVisualSearchRange || !enemy || !box) return;
  // The box is already a child of this enemy from the last time, so locking it again changes
  // nothing.
  if (enemy->Entity_Unique_ID == last_unique_enemy_id) return;
  last_unique_enemy_id = enemy->Entity_Unique_ID;
  float searchDistance = 0.0f;
  if (engine::BehaviorTree* tree = enemy->behaviorTree.Get()) {
    if (auto* variable = tree->GetVariable<float>("Search Distance")) searchDistance = variable->value;
  }
  box->SetActive(true);
  engine::Transform& t = box->GetTransform();
  // The distance reaches out to both sides of the enemy, so a search distance of 8 gives a box
  // scale of 16. A tree without the variable leaves the size at 0.
  const float size = searchDistance * 2.0f;
  t.SetLocalScale({size, size, size});
  t.SetParent(&enemy->GetTransform(), false);
  // Has to follow SetParent, so that zero means the enemy's own position and not the old parent's.
  t.SetLocalPosition(engine::Vector3::zero);
}

// May be called with no soft lock held. The countdown is not stopped here; if it is still running
// at the next SoftLockTarget, its count goes back to 0 there.
void SelectAndLockTarget::SoftUnlockTarget() {
  // An icon still shown for a target destroyed since goes too.
  if (!soft_targeted_entity && !IsIconShown(softLock_gameObj)) return;
  ShowIcon(softLock_gameObj, false);
  soft_targeted_entity = {};
}

engine::Routine SelectAndLockTarget::CountUnlockTarget() {
  // The time is checked once per wait, so the lock ends on a whole step. With a limit of 3 and a
  // step of 0.5, for example, that is after six waits.
  while (count_time_lock < max_time_lock) {
    co_await WFS_CountUnlock;
    count_time_lock += kCountStep;
  }
  SoftUnlockTarget();
  // The count is a field that outlives the routine, so it must return to 0 here or the next
  // countdown would end at once.
  count_time_lock = 0.0f;
  unlockRoutine_ = {};
}

// Gives the yaw to add to the free view, or 0 when the target already sits comfortably in it or
// something needed is missing.
float SelectAndLockTarget::ComfortSwing() const {
  EntityBase* soft = soft_targeted_entity.Get();
  if (!soft || !player || !main_cam) return 0.0f;
  const engine::Vector3 playerPos = player->GetTransform().GetPosition();
  // Compares the direction from player to target with the one from camera to player. With the
  // camera at z -5, the player at 0 and the target at z 10 the angle is 0; a target straight to
  // the side gives 90, one behind the camera up to 180.
  const float a = engine::Vector3::Angle(soft->GetTransform().GetPosition() - playerPos,
                                         playerPos - main_cam->GetTransform().GetPosition());
  // Written as a negated test so that an angle that is not a number also gives no swing.
  if (!(a > uncomfortHorizontalAngle)) return 0.0f;
  return GlobalVariables::CompareLeftRight(playerPos, soft->GetTransform().GetPosition()) == 0 ? kComfortSwing
                                                                                               : -kComfortSwing;
}

void SelectAndLockTarget::RotateCamToComfortAngle() {
  RotateHeadPos* pivot = rotateHeadPos.Get();
  // A routine that already turns the pivot is left to finish, since a second one would write the
  // same angles.
  if (!pivot || pivot->isCameraRotating) return;
  const float h = ComfortSwing();
  if (h == 0.0f || !pivot->GetGameObject().ActiveInHierarchy()) return;
  // The goal is relative to the present angleH, so the swing is by kComfortSwing from wherever the
  // view is. The vertical routine runs beside it and eases the pitch toward comfortVertical at a
  // slower rate.
  pivot->StartCoroutine(pivot->SmoothLerpHorizontal(pivot->angleH + h, 5.0f));
  pivot->StartCoroutine(pivot->SmoothLerpVertical(2.0f));
}

// ---- hard lock ----

void SelectAndLockTarget::CameraLockTarget(EntityBase* target) {
  if (!target) return;
  // Happens before the check for a held lock, so locking the same entity again still turns the
  // player.
  TurnPlayerToward(*target);
  EntityBase* hard = targeted_entity.Get();
  if (!hard) {
    SoftUnlockTarget();
    // Must precede the camera switch: SyncCombatgroupRotation and SetOffsetForCombatDualCam both
    // read the target from this field, and the first gives up without it.
    targeted_entity = target;
    LockOrbitCamera(target);
    target->LockedTarget();
    SwitchToCombatDualCamera(HeadPoint(target));
    if (cameraRotationZone) cameraRotationZone->enemy = &target->GetTransform();
    ShowIcon(hardLock_gameObj, true);
  } else if (!hard->IsSameEntity(target)) {
    CameraSwitchTarget(target);
  }
}

void SelectAndLockTarget::CameraSwitchTarget(EntityBase* target) {
  if (!target) return;
  SoftUnlockTarget();
  // The old entity is told before the reference is overwritten, as nothing else here remembers it.
  if (EntityBase* old = targeted_entity.Get()) old->UnlockTarget();
  targeted_entity = target;
  LockOrbitCamera(target);
  target->LockedTarget();
  // Uses the idle camera and group, so the pair now live is not pulled over to the new target.
  CDCtoCDC(HeadPoint(target));
  if (cameraRotationZone) cameraRotationZone->enemy = &target->GetTransform();
  ShowIcon(hardLock_gameObj, true);
}

// Undoes the lock in the entity, the orbit camera, the live camera, the rotation zone and the
// icon. It also works when the locked entity no longer exists, which is the case Update calls it
// for through hardLocked_.
void SelectAndLockTarget::CameraUnlockTarget() {
  if (EntityBase* hard = targeted_entity.Get()) hard->UnlockTarget();
  targeted_entity = {};
  LockOrbitCamera(nullptr);
  SwitchToPlayerCamera();
  if (cameraRotationZone) {
    cameraRotationZone->enemy = {};
    cameraRotationZone->combat_dual_group = {};
  }
  ShowIcon(hardLock_gameObj, false);
}

void SelectAndLockTarget::SelectAndLockTargetRaycastHit(engine::Collider* hit) {
  raycasted_entity = hit ? hit->GetGameObject().GetComponent<EntityBase>() : nullptr;
  // Any hard lock ends on a tap, whether or not the tap hit an entity. hardLocked_ covers a target
  // destroyed before Update noticed.
  if (targeted_entity || hardLocked_) CameraUnlockTarget();
  if (EntityBase* tapped = raycasted_entity.Get()) {
    SoftLockTarget(tapped);
  } else {
    SoftUnlockTarget();
  }
}

MyVirtualCameraBase* SelectAndLockTarget::GetCurrentVirtualCamera() const {
  // A hard target decides which camera counts as current; the cameras' live flags are not
  // consulted.
  if (!targeted_entity) return main_cam.Get();
  return CombatCamera(current_cam_index);
}

// ---- camera switching ----

void SelectAndLockTarget::SwitchToCombatDualCamera(engine::Transform* target) {
  CombatDualGroup* group = CombatGroup(current_cam_index);
  CombatDualCamera* combat = CombatCamera(current_cam_index);
  // Returns before anything is switched, so the free camera stays live when the pair is
  // incomplete.
  if (!group || !combat) return;
  group->ChangeTarget(target);
  // The yaw has to be set before the offset is chosen, because the side markers lie in the group's
  // space and move as it turns.
  const bool inside = SyncCombatgroupRotation(current_cam_index);
  // The side is judged from where the view is now, so the combat camera takes the marker nearer to
  // it and the view travels less.
  const engine::Vector3 from = main_cam ? main_cam->GetTransform().GetPosition() : combat->GetTransform().GetPosition();
  SetOffsetForCombatDualCam(from, current_cam_index, inside);
  if (main_cam) main_cam->SetLive(false);
  SetActivedCombatdualCamera(current_cam_index);
  hardLocked_ = true;
  if (cameraRotationZone) cameraRotationZone->combat_dual_group = &group->GetTransform();
}

void SelectAndLockTarget::CDCtoCDC(engine::Transform* target) {
  // Taken before the switch; SwitchToNextCombatdualCamera below makes this same index the current
  // one.
  const int n = GetNextCamIndex();
  CombatDualGroup* group = CombatGroup(n);
  CombatDualCamera* current = CombatCamera(current_cam_index);
  if (!group || !CombatCamera(n)) return;
  group->ChangeTarget(target);
  const bool inside = SyncCombatgroupRotation(n);
  const engine::Vector3 from = current ? current->GetTransform().GetPosition() : group->GetTransform().GetPosition();
  SetOffsetForCombatDualCam(from, n, inside);
  if (cameraRotationZone) cameraRotationZone->combat_dual_group = &group->GetTransform();
  SwitchToNextCombatdualCamera();
  hardLocked_ = true;
}

void SelectAndLockTarget::SwitchToPlayerCamera() {
  CombatDualCamera* combat = CombatCamera(current_cam_index);
  if (RotateHeadPos* pivot = rotateHeadPos.Get(); pivot && combat) {
    // The pivot takes over the combat camera's rotation before the free camera goes live, so the
    // free view starts out facing the same way.
    pivot->RotateHead(combat->GetTransform().GetLocalRotation());
  }
  // The free camera goes on before the combat camera goes off, so there is no moment without a
  // live one in between.
  if (main_cam) main_cam->SetLive(true);
  if (combat) combat->SetLive(false);
  hardLocked_ = false;
}

// Both are turned off first, so at most one combat camera is live afterwards. An index outside 0
// and 1 leaves both off.
void SelectAndLockTarget::SetActivedCombatdualCamera(int index) {
  for (auto& camera : combat_dual_cameras) {
    if (camera) camera->SetLive(false);
  }
  if (CombatDualCamera* camera = CombatCamera(index)) camera->SetLive(true);
}

void SelectAndLockTarget::SwitchToNextCombatdualCamera() {
  last_cam_index = current_cam_index;
  current_cam_index = GetNextCamIndex();
  SetActivedCombatdualCamera(current_cam_index);
}

int SelectAndLockTarget::GetNextCamIndex() const {
  if (current_cam_index == 0) return 1;
  if (current_cam_index == 1) return 0;
  return -1;
}

CombatDualCamera* SelectAndLockTarget::GetNextCombatDualCamera() const { return CombatCamera(GetNextCamIndex()); }

CombatDualCamera* SelectAndLockTarget::GetLastActivedCamera() const { return CombatCamera(last_cam_index); }

// ---- group yaw and side offsets ----

bool SelectAndLockTarget::SyncCombatgroupRotation(int cam_index) {
  CombatDualGroup* group = CombatGroup(cam_index);
  EntityBase* hard = targeted_entity.Get();
  if (!group || !hard || !player) return false;
  const engine::Vector3 playerPos = player->GetTransform().GetPosition();
  const engine::Vector3 targetPos = hard->GetTransform().GetPosition();
  engine::Transform* cameraT = RenderingCameraTransform();
  const engine::Vector3 cameraPos = cameraT ? cameraT->GetPosition() : group->GetTransform().GetPosition();
  const float d =
      CameraRotationZone::GetAngleBetweenManually(playerPos, targetPos, cameraPos, group->GetTransform().GetPosition());
  const float playerTargetDistance = engine::Vector3::Distance(playerPos, targetPos);
  // Above far_max_angle_between the angle alone decides; from just over 75 it also takes a close
  // target. If near_distance were 4, an angle of 80 would be inside with the target 3 away, but at
  // 6 away just if far_max_angle_between were below 80.
  const bool inside = d > far_max_angle_between || (d > 75.0f && playerTargetDistance < near_distance);
  float yaw = 0.0f;
  if (inside) {
    // The inside case keeps the yaw of the free view's pivot, so the group does not swing round to
    // the target line.
    yaw = rotateHeadPos ? rotateHeadPos->GetTransform().GetLocalEulerAngles().y
                        : group->GetTransform().GetLocalEulerAngles().y;
  } else {
    const engine::Vector3 aimed = group->target ? group->target->GetPosition() : targetPos;
    const engine::Vector3 line = aimed - playerPos;
    // x comes before z because yaw 0 looks along +z. A line of (1, 0, 1) gives 45, and (-1, 0, 0)
    // gives -90, which becomes 270.
    yaw = std::atan2(line.x, line.z) * engine::Mathf::Rad2Deg;
    if (yaw < 0.0f) yaw += 360.0f;
  }
  localRot.y = yaw;
  group->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
  if (cameraRotationZone) cameraRotationZone->combat_dual_group = &group->GetTransform();
  return inside;
}

// Picks the offset by which side marker is nearer to compare_pos and records that side in
// is_use_left_offset. The group must already have its new yaw, as the distances are taken to the
// markers' world positions.
void SelectAndLockTarget::SetOffsetForCombatDualCam(const engine::Vector3& compare_pos, int cam_index,
                                                    bool is_inside_rotate) {
  CombatDualGroup* group = CombatGroup(cam_index);
  CombatDualCamera* camera = CombatCamera(cam_index);
  if (!group || !camera) return;
  EntityBase* hard = targeted_entity.Get();
  // Refreshes angleBetweenLines for the present target before it is read further down.
  if (cameraRotationZone && hard) cameraRotationZone->InstantUpdateAngleBetween(&hard->GetTransform());
  auto measure = [&](const engine::Ref<engine::Transform>& left, const engine::Ref<engine::Transform>& right) {
    // A missing marker counts as infinitely far, so the other side wins. With both missing the
    // distances tie, and a tie goes to the right in either case below.
    distance_left = left ? engine::Vector3::Distance(compare_pos, left->GetPosition()) : engine::Mathf::Infinity;
    distance_right = right ? engine::Vector3::Distance(compare_pos, right->GetPosition()) : engine::Mathf::Infinity;
  };
  if (is_inside_rotate) {
    measure(group->left_offset_transform, group->right_offset_transform);
    camera->is_use_left_offset = distance_left < distance_right;
    // The middle offset is used whichever side is nearer; the side is still recorded on the
    // camera.
    camera->SetOffSet(camera->mid_offset);
    return;
  }
  const float angle = cameraRotationZone ? cameraRotationZone->angleBetweenLines : 0.0f;
  const bool near = hard && player &&
                    engine::Vector3::Distance(player->GetTransform().GetPosition(),
                                              hard->GetTransform().GetPosition()) < near_distance;
  // The sub offsets need both a small angle and a close target. At an angle of 60 within
  // near_distance they are used; at 90 the full offsets are, however close the target is. Without
  // a zone the angle is 0 and the distance alone decides.
  const bool sub = angle < 85.0f && near;
  if (sub) {
    measure(group->sub_left_offset, group->sub_right_offset);
  } else {
    measure(group->left_offset_transform, group->right_offset_transform);
  }
  const bool right = distance_right <= distance_left;
  camera->is_use_left_offset = !right;
  if (sub) {
    camera->SetOffSet(right ? camera->sub_right_offset : camera->sub_left_offset);
  } else {
    camera->SetOffSet(right ? camera->right_offset : camera->left_offset);
  }
}

// Moves the view to the given side of the same target by way of the idle camera. That camera is
// fully set up while it is still off, and nothing changes unless both cameras and both groups
// exist.
void SelectAndLockTarget::SmoothSwitchDualCamera(bool left) {
  EntityBase* hard = targeted_entity.Get();
  if (!hard) return;
  const int n = GetNextCamIndex();
  CombatDualCamera* next = CombatCamera(n);
  CombatDualGroup* nextGroup = CombatGroup(n);
  CombatDualCamera* current = CombatCamera(current_cam_index);
  CombatDualGroup* currentGroup = CombatGroup(current_cam_index);
  if (!next || !nextGroup || !current || !currentGroup) return;
  next->is_use_left_offset = left;
  next->SetOffSet(left ? next->left_offset : next->right_offset);
  new_rotation = currentGroup->GetTransform().GetLocalEulerAngles();
  // Turns the next group by a fixed step from the current group's yaw, upward for left and
  // downward for right.
  new_rotation.y += left ? kSideSwitchYaw : -kSideSwitchYaw;
  nextGroup->GetTransform().SetLocalRotation(engine::Quaternion::Euler(new_rotation));
  nextGroup->ChangeTarget(HeadPoint(hard));
  // The next camera starts from the current one's pose, so the picture does not jump when it goes
  // live.
  next->GetTransform().SetLocalPosition(current->GetTransform().GetLocalPosition());
  next->GetTransform().SetLocalRotation(current->GetTransform().GetLocalRotation());
  nextGroup->GetTransform().SetLocalPosition(currentGroup->GetTransform().GetLocalPosition());
  SwitchToNextCombatdualCamera();
  if (cameraRotationZone) cameraRotationZone->combat_dual_group = &nextGroup->GetTransform();
}

void SelectAndLockTarget::Slow_SyncCombatgroupRotation() {
  EntityBase* hard = targeted_entity.Get();
  if (!hard) return;
  // Switches first, so current_cam_index below already names the camera that has just gone live.
  SwitchToNextCombatdualCamera();
  CombatDualGroup* group = CombatGroup(current_cam_index);
  CombatDualCamera* camera = CombatCamera(current_cam_index);
  if (!group || !camera) return;
  group->ChangeTarget(HeadPoint(hard));
  SyncCombatgroupRotation(current_cam_index);
  const engine::Vector3 playerPos = player ? player->GetTransform().GetPosition() : group->GetTransform().GetPosition();
  const engine::Vector3 aimed = group->target ? group->target->GetPosition() : hard->GetTransform().GetPosition();
  // The side comes from CompareLeftRight here, not from marker distances, so the inside result of
  // the sync plays no part.
  camera->SetOffSet(GlobalVariables::CompareLeftRight(playerPos, aimed) == 0 ? camera->left_offset
                                                                             : camera->right_offset);
}

// ---- comparisons ----

bool SelectAndLockTarget::CompareRotation(const engine::Vector3& a, const engine::Vector3& b) {
  xDifference = std::fabs(a.x - b.x);
  yDifference = std::fabs(a.y - b.y);
  zDifference = std::fabs(a.z - b.z);
  return xDifference < rotationThreshold && yDifference < rotationThreshold && zDifference < rotationThreshold;
}

bool SelectAndLockTarget::CompareRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
  xDifference = std::fabs(a.x - b.x);
  yDifference = std::fabs(a.y - b.y);
  zDifference = std::fabs(a.z - b.z);
  wDifference = std::fabs(a.w - b.w);
  return xDifference < rotationThreshold && yDifference < rotationThreshold && zDifference < rotationThreshold &&
         wDifference < rotationThreshold;
}

bool SelectAndLockTarget::ComparePlayerAndHeadRotation() {
  if (!player || !rotateHeadPos) return false;
  return CompareRotation(player->GetTransform().GetLocalRotation(), rotateHeadPos->GetTransform().GetLocalRotation());
}

// Groups the hits by transform, in the order in which the transforms first appear. Each transform
// gets at most one hit from each list, so it can occur up to three times. With A, B in the first
// list and A, A, C in the second, the result is A, A, B, C, the two A hits coming from different
// lists.
std::vector<engine::RaycastHit> SelectAndLockTarget::CombineUniqueHits(const std::vector<engine::RaycastHit>& hits1,
                                                                       const std::vector<engine::RaycastHit>& hits2,
                                                                       const std::vector<engine::RaycastHit>& hits3) {
  // The set tells whether a transform was seen but has no order of its own, so this list keeps it.
  std::vector<engine::Transform*> order;
  std::unordered_set<engine::Transform*> seen;
  for (const auto* hits : {&hits1, &hits2, &hits3}) {
    for (const engine::RaycastHit& hit : *hits) {
      engine::Transform* t = hit.GetTransform();
      // A hit without a transform is left out of the result.
      if (t && seen.insert(t).second) order.push_back(t);
    }
  }
  std::vector<engine::RaycastHit> combined;
  for (engine::Transform* t : order) {
    for (const auto* hits : {&hits1, &hits2, &hits3}) {
      for (const engine::RaycastHit& hit : *hits) {
        if (hit.GetTransform() == t) {
          combined.push_back(hit);
          // Leaves just the loop over this list, so the next list can still add its first hit for
          // the same transform.
          break;
        }
      }
    }
  }
  return combined;
}

}  // namespace game
