#pragma once
// The target-lock hub of a game scene. A soft lock marks one enemy for a few
// seconds (health bar, icon, the player turns to it); a hard lock hands the
// view from the main virtual camera to one of two combat cameras that frame
// player and target, until the target is too far, gone, or the player lets go.
// Every change of target or side goes to the other combat camera, so the rig
// blends between the two.

#include "Camera/ObjectToTransparent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsRecords.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Collider;
class RectTransform;
}  // namespace engine

namespace game {

class CameraRotationZone;
class CameraTouchingRaycastUpdate;
class CombatDualCamera;
class CombatDualGroup;
class EntityBase;
class MainVirtualCamera;
class MaterialPool;
class MyVirtualCameraBase;
class PlayerCharacter;
class RotateHeadPos;
class ThirdPersonOrbitCam;

class SelectAndLockTarget : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SelectAndLockTarget>& type);
  static constexpr float kCountStep = 0.2f;
  static constexpr float kSideSwitchYaw = 18.5f;
  static constexpr float kComfortSwing = 81.0f;

  float distance_unlock_cam = 17.0f;
  engine::Ref<PlayerCharacter> player;
  engine::Ref<ThirdPersonOrbitCam> cam;
  engine::Ref<CameraTouchingRaycastUpdate> cameraTouchingRaycastUpdate;
  engine::Ref<RotateHeadPos> rotateHeadPos;
  engine::Ref<CameraRotationZone> cameraRotationZone;
  engine::Ref<MainVirtualCamera> main_cam;
  engine::Ref<MaterialPool> materialPool;
  // One record per faded prop, by its TransparentObject's unique_key.
  std::map<int, ObjectToTransparent> object_casted_dict;
  std::array<engine::Ref<CombatDualCamera>, 2> combat_dual_cameras;
  std::array<engine::Ref<CombatDualGroup>, 2> combat_dual_groups;
  engine::Ref<EntityBase> soft_targeted_entity;
  engine::Ref<EntityBase> targeted_entity;
  engine::Ref<EntityBase> raycasted_entity;
  int current_cam_index = 0;
  int last_cam_index = -1;
  float distance_left = 0.0f;
  float distance_right = 0.0f;
  engine::Vector3 localRot{0, 0, 0};
  float near_distance = 3.5f;
  float far_max_angle_between = 175.0f;
  float uncomfortHorizontalAngle = 100.0f;
  float rotationThreshold = 0.01f;
  float xDifference = 0.0f, yDifference = 0.0f, zDifference = 0.0f, wDifference = 0.0f;
  engine::Vector3 new_rotation{0, 0, 0};
  engine::Ref<engine::RectTransform> hardLock;
  engine::Ref<engine::RectTransform> softLock;
  engine::Ref<engine::GameObject> hardLock_gameObj;
  engine::Ref<engine::GameObject> softLock_gameObj;
  // Entities whose health bar was shown during the fight; hidden after it.
  std::vector<engine::Ref<EntityBase>> heathbarActivedList;
  engine::Ref<engine::GameObject> visualizeSearchBox;
  std::string last_unique_enemy_id;
  float max_time_lock = 3.1f;
  float count_time_lock = 0.0f;
  engine::LayerMask detectLayerMask;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void SoftLockTarget(EntityBase* target);
  virtual void SoftUnlockTarget();
  void CameraLockTarget(EntityBase* target);
  void CameraSwitchTarget(EntityBase* target);
  virtual void CameraUnlockTarget();
  virtual void SelectAndLockTargetRaycastHit(engine::Collider* hit);
  MyVirtualCameraBase* GetCurrentVirtualCamera() const;
  virtual void Slow_SyncCombatgroupRotation();
  // Props between the camera and the player fade while the camera volume
  // touches them (SelectAndLockTargetTransparent.cpp).
  void EnterTransparent(engine::Collider& other);
  void ExitTransparent(engine::Collider& other);
  void SmoothSwitchDualCamera(bool left);
  void SwitchToCombatDualCamera(engine::Transform* target);
  void CDCtoCDC(engine::Transform* target);
  void SwitchToPlayerCamera();
  void SetActivedCombatdualCamera(int index);
  void SwitchToNextCombatdualCamera();
  CombatDualCamera* GetNextCombatDualCamera() const;
  int GetNextCamIndex() const;
  // None before the first switch between the combat cameras.
  CombatDualCamera* GetLastActivedCamera() const;
  bool SyncCombatgroupRotation(int cam_index);
  void SetOffsetForCombatDualCam(const engine::Vector3& compare_pos, int cam_index, bool is_inside_rotate);
  void RotateCamToComfortAngle();
  engine::Routine CountUnlockTarget();
  bool CompareRotation(const engine::Vector3& a, const engine::Vector3& b);
  bool CompareRotation(const engine::Quaternion& a, const engine::Quaternion& b);
  bool ComparePlayerAndHeadRotation();
  static std::vector<engine::RaycastHit> CombineUniqueHits(const std::vector<engine::RaycastHit>& hits1,
                                                           const std::vector<engine::RaycastHit>& hits2,
                                                           const std::vector<engine::RaycastHit>& hits3);

  // The horizontal swing the comfort turn would give the pivot now: +81 or
  // -81 degrees, or 0 when the view toward the soft target is comfortable.
  float ComfortSwing() const;
  // The point a combat group aims at: the entity's head point, else its transform.
  static engine::Transform* HeadPoint(EntityBase* entity);
  CombatDualCamera* CombatCamera(int index) const;
  CombatDualGroup* CombatGroup(int index) const;
  bool IsUnlockRoutineRunning() const { return unlockRoutine_.IsRunning(); }

 private:
  void TurnPlayerToward(EntityBase& target) const;
  void LockOrbitCamera(EntityBase* target) const;
  void ShowIcon(const engine::Ref<engine::GameObject>& icon, bool shown) const;
  bool IsIconShown(const engine::Ref<engine::GameObject>& icon) const;
  void PlaceIcon(engine::RectTransform* icon, EntityBase& entity) const;
  void ShowSearchRange(EntityBase& target);
  engine::Transform* RenderingCameraTransform() const;
  float PlayerDistanceTo(const EntityBase& entity) const;

  engine::CoroutineHandle unlockRoutine_;
  engine::WaitForSeconds WFS_CountUnlock{kCountStep};
  // The view is on a combat camera for a hard lock: kept apart from
  // targeted_entity, which reads null once a locked entity is destroyed.
  bool hardLocked_ = false;
};

}  // namespace game
