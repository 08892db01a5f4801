#pragma once
// The free view's virtual camera; its follow stage's camera distance is the
// pinch zoom. The class grows with the combat cameras' own code.

#include "Camera/MyVirtualCameraBase.h"
#include "engine/camera/ThirdPersonFollow.h"

namespace game {

class MainVirtualCamera : public MyVirtualCameraBase {
 public:
  // The third-person-follow stage of selfVCamera, or null. Read through the
  // virtual camera each time, as the stage belongs to it.
  engine::ThirdPersonFollow* body() const {
    engine::VirtualCamera* vcam = selfVCamera.Get();
    return vcam ? vcam->GetStage<engine::ThirdPersonFollow>() : nullptr;
  }
};

}  // namespace game
