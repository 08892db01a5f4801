#pragma once
// Base of the game's virtual cameras; grows with the cameras' own code. Skills
// reach the live camera's shake through here.

#include "Camera/VirtualCameraShake.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MyVirtualCameraBase : public engine::Component {
 public:
  engine::Ref<VirtualCameraShake> cameraShake;
};

}  // namespace game
