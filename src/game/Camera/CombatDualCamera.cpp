/*
 * Turns the positions of the player and the locked target into a group yaw and a lens framing.
 * LateUpdate measures the distances, derives weights and limits from their ratio, lets FollowYaw
 * turn the group, then writes the result of FramingFor into the aim stage. The order matters:
 * FollowYaw reads player_target_line and normal_speed_modify, which LateUpdate sets just before.
 * The offset methods work apart from this, on the follow stage.
 */
#include "Camera/CombatDualCamera.h"

#include "Camera/CameraRotationZone.h"
#include "Camera/CombatDualGroup.h"
#include "Camera/SelectAndLockTarget.h"
#include "Camera/VirtualCameraShake.h"
#include "Human/BasicBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "_Global/GlobalVariables.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Time.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace game {

namespace {

// Where `value` lies between the bounds, clamped to 0..1; 0 when the bounds are equal.
float SafeInverseLerp(float from, float to, float value) {
  // Equal bounds would divide by zero below.
  if (from == to) return 0.0f;
  return engine::Mathf::Clamp01((value - from) / (to - from));
}

}  // namespace

// Straight lines from 0 to 1 pass the blend factor through unchanged until other curves are set.
CombatDualCamera::CombatDualCamera()
    : curve(engine::AnimationCurve::Linear(0, 0, 1, 1)),
      curve_group_framing(engine::AnimationCurve::Linear(0, 0, 1, 1)),
      curve_weight(engine::AnimationCurve::Linear(0, 0, 1, 1)) {}

void CombatDualCamera::Describe(engine::TypeBuilder<CombatDualCamera>& type) {
  type.Field("selfVCamera", &CombatDualCamera::selfVCamera)
      .Field("cameraShake", &CombatDualCamera::cameraShake)
      .Field("brain", &CombatDualCamera::brain)
      .Field("combat_dual_group", &CombatDualCamera::combat_dual_group)
      .Field("selectAndLockTarget", &CombatDualCamera::selectAndLockTarget)
      .Field("player", &CombatDualCamera::player)
      .Field("cameraRotationZone", &CombatDualCamera::cameraRotationZone)
      .Field("temp_localpos", &CombatDualCamera::temp_localpos)
      .Field("is_use_left_offset", &CombatDualCamera::is_use_left_offset)
      .Field("min_distance", &CombatDualCamera::min_distance)
      .Field("max_distance", &CombatDualCamera::max_distance)
      .Field("min_dolly", &CombatDualCamera::min_dolly)
      .Field("max_dolly", &CombatDualCamera::max_dolly)
      .Field("min_fov", &CombatDualCamera::min_fov)
      .Range(1.0, 179.0)
      .Field("max_fov", &CombatDualCamera::max_fov)
      .Range(1.0, 179.0)
      .Field("min_group_framing_size", &CombatDualCamera::min_group_framing_size)
      .AtLeast(0.001)
      .Field("max_group_framing_size", &CombatDualCamera::max_group_framing_size)
      .AtLeast(0.001)
      .Field("max_distance_framing_size", &CombatDualCamera::max_distance_framing_size)
      .Field("curve", &CombatDualCamera::curve)
      .Field("curve_group_framing", &CombatDualCamera::curve_group_framing)
      .Field("curve_weight", &CombatDualCamera::curve_weight)
      .Field("normal_speed_modify", &CombatDualCamera::normal_speed_modify)
      .Field("min_normal_speed_modify", &CombatDualCamera::min_normal_speed_modify)
      .Field("max_normal_speed_modify", &CombatDualCamera::max_normal_speed_modify)
      .Field("slow_speed_modify", &CombatDualCamera::slow_speed_modify)
      .Field("min_angle", &CombatDualCamera::min_angle)
      .Field("near_distance", &CombatDualCamera::near_distance)
      .Field("min_weight", &CombatDualCamera::min_weight)
      .AtLeast(0.0)
      .Field("max_weight", &CombatDualCamera::max_weight)
      .AtLeast(0.0)
      .Field("min_distance_weight", &CombatDualCamera::min_distance_weight)
      .Field("max_distance_weight", &CombatDualCamera::max_distance_weight)
      .Field("min_far_max_angle_between", &CombatDualCamera::min_far_max_angle_between)
      .Field("max_far_max_angle_between", &CombatDualCamera::max_far_max_angle_between);
}

engine::Transposer* CombatDualCamera::FollowStage() const {
  engine::VirtualCamera* vcam = selfVCamera.Get();
  return vcam ? vcam->GetStage<engine::Transposer>() : nullptr;
}

engine::GroupComposer* CombatDualCamera::AimStage() const {
  engine::VirtualCamera* vcam = selfVCamera.Get();
  return vcam ? vcam->GetStage<engine::GroupComposer>() : nullptr;
}

// Copies the group's marker positions once, so a marker moved later is not noticed until this runs
// again. A missing marker leaves its offset at the former value.
void CombatDualCamera::InitStart() {
  if (!selfVCamera) selfVCamera = GetGameObject().GetComponent<engine::VirtualCamera>();
  CombatDualGroup* group = combat_dual_group.Get();
  if (!group) return;
  auto local = [](const engine::Ref<engine::Transform>& t, engine::Vector3& out) {
    if (t) out = t->GetLocalPosition();
  };
  local(group->left_offset_transform, left_offset);
  local(group->right_offset_transform, right_offset);
  local(group->sub_left_offset, sub_left_offset);
  local(group->sub_right_offset, sub_right_offset);
  local(group->mid_offset, mid_offset);
}

void CombatDualCamera::SetOffSet(const engine::Vector3& offset) {
  if (engine::Transposer* follow = FollowStage()) follow->FollowOffset = offset;
}

void CombatDualCamera::ChangeMinDollyAndFOVDistance(float dolly, float fov) {
  if (engine::GroupComposer* aim = AimStage()) {
    aim->MinimumDolly = dolly;
    aim->MinimumFOV = fov;
  }
}

void CombatDualCamera::ChangeGroupFramingSize(float size) {
  if (engine::GroupComposer* aim = AimStage()) aim->GroupFramingSize = size;
}

// Changes the distance to the group while keeping the direction in which the camera now stands.
// The helper transform does the conversion: it is placed in world space, then read back in its
// parent's space, which becomes the follow offset.
void CombatDualCamera::ResetOffset(float newDistance) {
  CombatDualGroup* group = combat_dual_group.Get();
  engine::Transform* temp = temp_localpos.Get();
  if (!group || !temp) return;
  const engine::Vector3 groupPos = group->GetTransform().GetPosition();
  const engine::Vector3 toCamera = GetTransform().GetPosition() - groupPos;
  const float length = toCamera.Magnitude();
  // Too short a vector has no usable direction; with zero, the helper lands on the group itself
  // instead of dividing by almost nothing.
  directionCamAndGroup = length < kMinGroupDistance ? engine::Vector3::zero : toCamera / length;
  temp->SetPosition(groupPos + directionCamAndGroup * newDistance);
  SetOffSet(temp->GetLocalPosition());
}

// Only computes; LateUpdate applies the result. With the default values and straight curves, r =
// 2.0 lies halfway between 0.37 and 3.63 and gives dolly 14, while the size is already at its
// minimum of 0.135 because r is above 0.7.
CombatDualCamera::Framing CombatDualCamera::FramingFor(float r, float size) const {
  using engine::Mathf;
  if (r <= min_distance) return {min_dolly, min_fov, max_group_framing_size};
  // Past the far bound the size passed in comes back untouched.
  if (r > max_distance) return {max_dolly, max_fov, size};
  if (r > max_distance_framing_size) {
    size = min_group_framing_size;
  } else {
    // Clamped because a curve may leave 0..1. At r = 0.535 a straight curve gives 0.5, so the size
    // is halfway from 0.33 to 0.135, which is 0.2325.
    const float f =
        Mathf::Clamp01(curve_group_framing.Evaluate(SafeInverseLerp(min_distance, max_distance_framing_size, r)));
    size = Mathf::Lerp(max_group_framing_size, min_group_framing_size, f);
  }
  const float d = Mathf::Clamp01(curve.Evaluate(SafeInverseLerp(min_distance, max_distance, r)));
  return {Mathf::Lerp(min_dolly, max_dolly, d), Mathf::Lerp(min_fov, max_fov, d), size};
}

// Needs a valid group and a fresh player_target_line, both of which LateUpdate provides before the
// call.
bool CombatDualCamera::FollowYaw(const engine::Vector3& playerPoint, const engine::Vector3& targetPoint, float dt) {
  using engine::Mathf;
  CombatDualGroup* group = combat_dual_group.Get();
  engine::Transform& groupT = group->GetTransform();
  current_y = groupT.GetLocalEulerAngles().y;
  // This angle has no sign; the side found below decides which way to turn.
  target_angle = engine::Vector3::Angle(groupT.Forward(), player_target_line);
  const int side = GlobalVariables::CompareLeftRight(playerPoint, targetPoint);
  return_value_compare = side;
  if (side != 0 && side != 1) return false;  // no rendering camera to tell the sides apart
  const bool playerMoving = player && player->basicBehavior && player->basicBehavior->IsMoving();
  SelectAndLockTarget* lock = selectAndLockTarget.Get();
  // Side 0 belongs to the camera with the left offset and side 1 to the other. On a mismatch the
  // yaw is left alone, and the switch is requested only while the player moves.
  if ((side == 0 && !is_use_left_offset) || (side == 1 && is_use_left_offset)) {
    if (playerMoving && lock) lock->SmoothSwitchDualCamera(side == 0);
    return true;
  }
  const float goal = side == 0 ? current_y + target_angle : current_y - target_angle;
  const float A = cameraRotationZone ? cameraRotationZone->angleBetweenLines : 0.0f;
  // Below min_angle the slower rate is used.
  const float speed = A < min_angle ? slow_speed_modify : normal_speed_modify;
  // The rate is per step of kYawFollowStep; compounding it over the frame's
  // steps makes the path the same at any frame length.
  const float perStep = Mathf::Clamp01(kYawFollowStep * speed);
  // At speed 1.35 one step covers 0.0225 of the gap. A frame of 1/30 s holds two steps and covers
  // 1 - 0.9775 * 0.9775, about 0.0445, not the full double.
  const float k = perStep >= 1.0f ? 1.0f : 1.0f - std::pow(1.0f - perStep, dt / kYawFollowStep);
  // Brings the turn into -180..180 so that the group takes the short way round: a turn of -30
  // becomes 330 and then -30 again.
  float diff = std::fmod(goal - current_y, 360.0f);
  if (diff < 0.0f) diff += 360.0f;
  if (diff > 180.0f) diff -= 360.0f;
  localRotCombatDualGroup.y = current_y + diff * Mathf::Clamp01(k);
  groupT.SetLocalRotation(engine::Quaternion::Euler(localRotCombatDualGroup));
  return false;
}

void CombatDualCamera::LateUpdate() {
  using engine::Mathf;
  SelectAndLockTarget* lock = selectAndLockTarget.Get();
  CombatDualGroup* group = combat_dual_group.Get();
  if (!lock || !lock->targeted_entity || !group) return;
  engine::TargetGroup* rigGroup = group->selfTargetGroup.Get();
  // Member 0 is the player's point and member 1 the target's; both are read below.
  if (!rigGroup || rigGroup->targets.size() < 2) return;
  engine::Transform* playerPoint = rigGroup->targets[0].target.Get();
  engine::Transform* targetPoint = rigGroup->targets[1].target.Get();
  if (!playerPoint || !targetPoint) return;

  const engine::Vector3 playerPos = playerPoint->GetPosition();
  const engine::Vector3 targetPos = targetPoint->GetPosition();
  player_target_line = targetPos - playerPos;
  distance1 = player_target_line.Magnitude();
  distance2 = engine::Vector3::Distance(group->GetTransform().GetPosition(), GetTransform().GetPosition());
  // A camera standing on its group has no framing ratio: keep the last
  // framing rather than feed the rig an infinite or undefined one.
  if (!(distance2 >= kMinGroupDistance)) return;
  result_distance = distance1 / distance2;

  // The ratio drives three values at once. With the defaults and a straight curve, a ratio of 1.0
  // gives 0.5: target weight 2.5, angle limit 160 and follow speed 1.7.
  curve_weight_evaluate =
      curve_weight.Evaluate(SafeInverseLerp(min_distance_weight, max_distance_weight, result_distance));
  const float e = Mathf::Clamp01(curve_weight_evaluate);
  group->ChangeDoubleWeight(min_weight, Mathf::Lerp(min_weight, max_weight, e));
  far_max_angle_between = Mathf::Lerp(min_far_max_angle_between, max_far_max_angle_between, e);
  // Overwrites the described value on each pass, so the min and max fields are the ones to tune.
  normal_speed_modify = Mathf::Lerp(min_normal_speed_modify, max_normal_speed_modify, e);

  const bool blending = brain && brain->IsBlending();
  // During a blend the group does not turn, but the framing below is still updated.
  if (!blending) {
    const float A = cameraRotationZone ? cameraRotationZone->angleBetweenLines : 0.0f;
    // Below min_angle the yaw follows at any distance; from there up to the limit it does so only
    // when the target is far enough. At 120 degrees, with the defaults, a target 5 away is
    // followed and one 2 away is not.
    if ((A < min_angle || distance1 > near_distance) && A < far_max_angle_between) {
      // On the wrong side of the target this camera leaves the frame to the switch.
      if (FollowYaw(playerPos, targetPos, engine::Time::DeltaTime())) return;
    }
  }

  engine::GroupComposer* aim = AimStage();
  // The current size goes in so that FramingFor can hand it back when the ratio is past
  // max_distance.
  const Framing framing = FramingFor(result_distance, aim ? aim->GroupFramingSize : max_group_framing_size);
  ChangeMinDollyAndFOVDistance(framing.dolly, framing.fov);
  ChangeGroupFramingSize(framing.size);
}

}  // namespace game
