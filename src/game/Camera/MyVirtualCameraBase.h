#pragma once
// Base of the game's virtual cameras; grows with the cameras' own code. Skills
// reach the live camera's shake through here.

#include "Camera/VirtualCameraShake.h"
// Base of the game's virtual cameras; the class grows with the combat cameras' own code.

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MyVirtualCameraBase : public engine::Component {
 public:
  engine::Ref<VirtualCameraShake> cameraShake;
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::GameObject> selfGameObject;
  engine::Ref<engine::VirtualCamera> selfVCamera;
};

}  // namespace game
