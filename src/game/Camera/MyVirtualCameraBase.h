#pragma once
// What the game keeps of one virtual camera of the rig: its object, the rig's
// camera and its shake. A virtual camera is live while its object is active.

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class VirtualCameraShake;

class MyVirtualCameraBase : public engine::Component {
 public:
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::GameObject> selfGameObject;
  engine::Ref<engine::VirtualCamera> selfVCamera;
  engine::Ref<VirtualCameraShake> cameraShake;

  void Awake() override;

  void SwitchTarget(engine::Transform* follow, engine::Transform* lookAt);
  void SetLive(bool live);
  bool IsLive() const;
};

}  // namespace game
