#pragma once
// The free view's virtual camera: a third-person follow of the orbit pivot,
// whose camera distance is the pinch zoom.

#include "Camera/MyVirtualCameraBase.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class MainVirtualCamera : public MyVirtualCameraBase {
 public:
  static void Describe(engine::TypeBuilder<MainVirtualCamera>& type);

  // The follow stage of this camera (null without one). Looked up on each
  // call: the stage belongs to the rig's camera, which may replace it.
  engine::ThirdPersonFollow* body() const;
  float GetCameraDistance() const;
  void SetCameraDistance(float distance);
};

}  // namespace game
