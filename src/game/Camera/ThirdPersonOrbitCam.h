#pragma once
// The rendering camera's component: publishes the main camera for everyone
// on its first frame, carries the hard-lock target that the aim arrow reads,
// and ends a hard lock whose target has gone.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace game {

class EntityBase;
class SelectAndLockTarget;

class ThirdPersonOrbitCam final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ThirdPersonOrbitCam>& type);
  engine::Ref<engine::Camera> selfCamera;
  engine::Ref<SelectAndLockTarget> selectAndLockTarget;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Transform> camTransform;
  engine::Ref<EntityBase> targetOfCamera;
  bool isLockToTarget = false;
  engine::Vector3 directionToTarget{0, 0, 0};

  void Start() override;
  void LateUpdate() override;

  void LockToTarget(EntityBase* target);
  void UnlockToTarget();
  EntityBase* GetTargetedEntity() const;
  bool GetIsLockToTarget() const { return isLockToTarget; }
  // origin unless locked on a target; else a pure yaw facing the target.
  engine::Quaternion IfLockTarget(const engine::Quaternion& origin);
};

}  // namespace game
