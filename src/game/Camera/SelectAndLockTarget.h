#pragma once
// The target-lock hub. A killed enemy that is the soft target is let go; the
// lock rules, icons and combat cameras join it with the cameras' own code.
// The occluder fading (EnterTransparent/ExitTransparent) lives in
// SelectAndLockTargetTransparent.cpp beside the orbit camera's code.

#include "Camera/MyVirtualCameraBase.h"
#include "Camera/ObjectToTransparent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class CameraTouchingRaycastUpdate;
class EntityBase;
class MainVirtualCamera;
class MaterialPool;
class RotateHeadPos;
class ThirdPersonOrbitCam;

class SelectAndLockTarget : public engine::Component {
 public:
  engine::Ref<ThirdPersonOrbitCam> cam;
  engine::Ref<CameraTouchingRaycastUpdate> cameraTouchingRaycastUpdate;
  engine::Ref<RotateHeadPos> rotateHeadPos;
  engine::Ref<MainVirtualCamera> main_cam;
  engine::Ref<MaterialPool> materialPool;
  // One record per faded prop, by its TransparentObject's unique_key.
  std::map<int, ObjectToTransparent> object_casted_dict;

  engine::Ref<EntityBase> soft_targeted_entity;
  engine::Ref<EntityBase> targeted_entity;
  // Entities whose health bar was shown during the fight; hidden after it.
  std::vector<engine::Ref<EntityBase>> heathbarActivedList;

  virtual void SoftUnlockTarget() { soft_targeted_entity = {}; }
  // The live virtual camera; the combat cameras join it with the cameras' own code.
  virtual MyVirtualCameraBase* GetCurrentVirtualCamera() { return main_cam.Get(); }
  virtual void CameraUnlockTarget() { targeted_entity = {}; }
  virtual void SelectAndLockTargetRaycastHit(engine::Collider& /*hit*/) {}

  void EnterTransparent(engine::Collider& other);
  void ExitTransparent(engine::Collider& other);
};

}  // namespace game
