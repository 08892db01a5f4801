#pragma once
// One of the two combat virtual cameras of a hard lock. Late in each frame
// the live one weighs the target in its group, follows the player-target line
// with the group's yaw from the side it stands on, asks the lock hub to change
// sides when the moving player crosses to the other side of the target, and
// sets the group framing from the ratio of the player-target distance to the
// camera-group distance.

#include "Camera/MyVirtualCameraBase.h"
#include "engine/camera/GroupComposer.h"
#include "engine/camera/Transposer.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace engine {
class CameraBrain;
}

namespace game {

class CameraRotationZone;
class CombatDualGroup;
class PlayerCharacter;
class SelectAndLockTarget;

class CombatDualCamera : public MyVirtualCameraBase {
 public:
  static void Describe(engine::TypeBuilder<CombatDualCamera>& type);
  // Below this camera-group distance the framing ratio means nothing.
  static constexpr float kMinGroupDistance = 0.00001f;
  // The yaw follow's rate is given per step of this length; other frame
  // lengths get the same path.
  static constexpr float kYawFollowStep = 1.0f / 60.0f;

  CombatDualCamera();

  engine::Ref<engine::CameraBrain> brain;
  engine::Ref<CombatDualGroup> combat_dual_group;
  engine::Ref<SelectAndLockTarget> selectAndLockTarget;
  engine::Ref<PlayerCharacter> player;
  engine::Ref<CameraRotationZone> cameraRotationZone;
  engine::Ref<engine::Transform> temp_localpos;

  engine::Vector3 left_offset{0, 0, 0};
  engine::Vector3 right_offset{0, 0, 0};
  engine::Vector3 sub_left_offset{0, 0, 0};
  engine::Vector3 sub_right_offset{0, 0, 0};
  engine::Vector3 mid_offset{0, 0, 0};
  bool is_use_left_offset = false;
  engine::Vector3 player_target_line{0, 0, 0};
  engine::Vector3 localRotCombatDualGroup{0, 0, 0};
  float current_y = 0.0f;
  float target_angle = 0.0f;
  int return_value_compare = 0;
  float distance1 = 0.0f;
  float distance2 = 0.0f;
  float result_distance = 0.0f;
  float min_distance = 0.37f;
  float max_distance = 3.63f;
  float min_dolly = 1.0f;
  float max_dolly = 27.0f;
  float min_fov = 60.0f;
  float max_fov = 60.0f;
  float min_group_framing_size = 0.135f;
  float max_group_framing_size = 0.33f;
  float max_distance_framing_size = 0.7f;
  engine::AnimationCurve curve;
  engine::AnimationCurve curve_group_framing;
  engine::AnimationCurve curve_weight;
  float normal_speed_modify = 1.35f;
  float min_normal_speed_modify = 0.9f;
  float max_normal_speed_modify = 2.5f;
  float slow_speed_modify = 0.92f;
  float min_angle = 90.0f;
  float near_distance = 3.5f;
  float min_weight = 1.0f;
  float max_weight = 4.0f;
  float min_distance_weight = 0.5f;
  float max_distance_weight = 1.5f;
  float far_max_angle_between = 0.0f;
  float min_far_max_angle_between = 150.0f;
  float max_far_max_angle_between = 170.0f;
  float curve_weight_evaluate = 0.0f;
  engine::Vector3 directionCamAndGroup{0, 0, 0};

  void InitStart();
  void SetOffSet(const engine::Vector3& offset);
  void ChangeMinDollyAndFOVDistance(float dolly, float fov);
  void ChangeGroupFramingSize(float size);
  void ResetOffset(float newDistance);

  void LateUpdate() override;

  // The follow and aim stages of this camera's rig camera (null without them).
  engine::Transposer* FollowStage() const;
  engine::GroupComposer* AimStage() const;

  // The framing for ratio r: minimum dolly, minimum field of view and group
  // framing size (`size` is kept where the ratio leaves it unchanged).
  struct Framing {
    float dolly;
    float fov;
    float size;
  };
  Framing FramingFor(float r, float size) const;

 private:
  // True when the player stands on the other side of the target from this
  // camera: the frame is then the side change's (or, standing still, nobody's).
  bool FollowYaw(const engine::Vector3& playerPoint, const engine::Vector3& targetPoint, float dt);
};

}  // namespace game
