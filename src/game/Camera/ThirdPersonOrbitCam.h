#pragma once
// The rendering camera's component, as far as the target lock sets it. The
// class grows with the orbit camera's own code.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class EntityBase;

class ThirdPersonOrbitCam : public engine::Component {
 public:
  engine::Ref<EntityBase> targetOfCamera;
  bool isLockToTarget = false;
};

}  // namespace game
