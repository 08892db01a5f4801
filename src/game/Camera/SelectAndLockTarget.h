#pragma once
// The target-lock hub. A killed enemy that is the soft target is let go; the
// lock rules, icons and combat cameras join it with the cameras' own code.

#include "Camera/MyVirtualCameraBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class EntityBase;

class SelectAndLockTarget : public engine::Component {
 public:
  engine::Ref<EntityBase> soft_targeted_entity;
  engine::Ref<EntityBase> targeted_entity;
  // Entities whose health bar was shown during the fight; hidden after it.
  std::vector<engine::Ref<EntityBase>> heathbarActivedList;

  virtual void SoftUnlockTarget() { soft_targeted_entity = {}; }
  // The live virtual camera; the combat cameras join it with the cameras' own code.
  engine::Ref<MyVirtualCameraBase> main_cam;
  virtual MyVirtualCameraBase* GetCurrentVirtualCamera() { return main_cam.Get(); }
};

}  // namespace game
