#pragma once
// Touch input of the 3D view: the touches the move stick does not hold. A
// drag turns the camera pivot, a two-finger pinch zooms the main virtual
// camera, and a first touch that hits an enemy or an interactable object
// selects it; a first touch that hits nothing starts a drag.

#include "engine/core/LayerMask.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/input/Touch.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsRecords.h"

namespace game {

class CameraTransparentObject;
class InteractZone;
class SelectAndLockTarget;
class ThirdPersonOrbitCam;
class VariableJoystick;

class CameraTouchingRaycastUpdate final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CameraTouchingRaycastUpdate>& type);
  // After the pivot (100): a drag step waits in isRotating until the next
  // frame's pivot update, so the lock checks of that frame's Update see it.
  static constexpr int kExecutionOrder = 200;

  engine::Ref<ThirdPersonOrbitCam> thirdPersonOrbitCam;
  engine::Ref<SelectAndLockTarget> selectAndLockTarget;
  engine::Ref<InteractZone> interactZone;
  engine::Ref<VariableJoystick> moveJoystick;
  engine::Ref<CameraTransparentObject> cameraTransparentObject;
  engine::LayerMask raycastLayer = engine::LayerMask::Everything();
  float maxRayDistance = 30.0f;
  float zoomSpeed = 0.5f;
  float minZoom = 3.0f;
  float maxZoom = 20.0f;
  float startZoomDistance = 0.0f;
  float currentZoomDistance = 0.0f;
  int touch_count = 0;
  bool isRotating = false;
  float rotateDeltaX = 0.0f;
  float rotateDeltaY = 0.0f;
  engine::Vector2 lastPosition{0, 0};
  engine::Vector2 deltaPosition{0, 0};
  bool touchingRightScreen = false;
  bool isDragging = false;
  engine::Touch current_touch;
  engine::Vector2 current_touch_pos{0, 0};
  engine::Touch touch_zero, touch_one;
  engine::Ray ray;
  engine::RaycastHit hit;
  engine::Ref<engine::Collider> collider_hit;

  void Start() override;
  void LateUpdate() override;

  void TouchRotateZone_Began(engine::Vector2 pos);
  void TouchRotateZone_Drag(engine::Vector2 pos);
  void TouchRotateZone_End();

 private:
  void CameraTouch(const engine::Touch& touch);
  void TouchBegan(const engine::Vector2& position);
  void Pinch();
  void SetRotatingZone(bool value);
};

}  // namespace game
