/*
 * Sorts the frame's touches into a camera drag, a pinch or a selection. LateUpdate picks the touch
 * that belongs to the camera and hands it to CameraTouch, which runs the drag through
 * TouchRotateZone_Began, _Drag and _End, or sends two touches to Pinch when the stick is not held.
 * A drag leaves its step in rotateDeltaX and rotateDeltaY with isRotating set; a pinch writes the
 * camera distance straight into the main camera's follow body.
 */
#include "Camera/CameraTouchingRaycastUpdate.h"

#include "Camera/CameraTransparentObject.h"
#include "Camera/MainVirtualCamera.h"
#include "Camera/SelectAndLockTarget.h"
#include "Camera/ThirdPersonOrbitCam.h"
#include "HUD/InteractZone.h"
#include "HUD/VariableJoystick.h"
#include "_GameManagers/DontDestroyGameManager.h"
#include "_Global/GlobalVariables.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"

namespace game {
namespace {

// Below this two fingers are on one point: a pinch cannot start from there.
constexpr float kMinPinchDistance = 0.0001f;

// Null when a link of the chain is missing, so callers test only the result.
engine::ThirdPersonFollow* MainBody(SelectAndLockTarget* hub) {
  MainVirtualCamera* main = hub ? hub->main_cam.Get() : nullptr;
  return main ? main->body() : nullptr;
}

bool OverUi(const engine::Touch& touch) {
  engine::EventSystem* events = engine::EventSystem::Current();
  return events && events->IsPointerOverGameObject(touch.fingerId);
}

}  // namespace

void CameraTouchingRaycastUpdate::Start() {
  engine::ThirdPersonFollow* body = MainBody(selectAndLockTarget.Get());
  // Gives the occluder volume its length before the first pinch; after that Pinch keeps it in
  // step.
  if (body && cameraTransparentObject) cameraTransparentObject->ChangeLongSize(body->CameraDistance);
}

void CameraTouchingRaycastUpdate::LateUpdate() {
  const int n = engine::Input::TouchCount();
  touch_count = n;
  if (n == 0) return;
  // A negative finger id means that no finger holds the stick, and a missing joystick counts the
  // same.
  const int stickFinger = moveJoystick ? moveJoystick->pointerID : -1;
  if (stickFinger >= 0) {
    if (n == 1) return;  // the only touch is the stick's
    // The stick's touch is known by its finger id, not by its place in the
    // list: the last touch of another finger is the camera's.
    for (int i = n - 1; i >= 0; --i) {
      const engine::Touch touch = engine::Input::GetTouch(i);
      if (touch.fingerId != stickFinger) {
        CameraTouch(touch);
        return;
      }
    }
    return;
  }
  // Reached only with the stick free: while it is held, a second finger turns the camera and does
  // not pinch. With three or more touches the last one in the list drives the camera.
  if (n == 2) {
    Pinch();
    return;
  }
  CameraTouch(engine::Input::GetTouch(n - 1));
}

void CameraTouchingRaycastUpdate::CameraTouch(const engine::Touch& touch) {
  current_touch = touch;
  current_touch_pos = touch.position;
  // The UI test is skipped once a drag is running, so a finger that slides over a widget goes on
  // turning the camera and its release still reaches TouchRotateZone_End.
  if (!isDragging && OverUi(touch)) {
    isRotating = false;
    return;
  }
  switch (touch.phase) {
    case engine::TouchPhase::Ended:
    // A cancelled touch (the system took the finger) ends the drag too, or
    // the game manager would go on reporting a camera drag nobody makes.
    case engine::TouchPhase::Canceled:
      TouchRotateZone_End();
      break;
    case engine::TouchPhase::Moved:
      // TouchRotateZone_Began sets this flag when a touch starts on no collider; without it,
      // movement is ignored.
      if (touchingRightScreen) TouchRotateZone_Drag(touch.position);
      break;
    case engine::TouchPhase::Began:
      TouchBegan(touch.position);
      break;
    case engine::TouchPhase::Stationary:
      break;
  }
}

void CameraTouchingRaycastUpdate::TouchBegan(const engine::Vector2& position) {
  engine::Camera* camera = thirdPersonOrbitCam ? thirdPersonOrbitCam->selfCamera.Get() : nullptr;
  // The orbit camera's own camera comes first; the global main camera stands in when that is not
  // set.
  if (!camera) camera = GlobalVariables::mainCamera.Get();
  bool found = false;
  if (camera) {
    ray = camera->ScreenPointToRay(engine::Vector3(position.x, position.y, 0.0f));
    found = engine::Physics::Raycast(ray, hit, maxRayDistance, raycastLayer);
  }
  // No camera, no hit and a hit without a collider all end up as null here, and each starts a
  // drag.
  engine::Collider* collider = found ? hit.collider.Get() : nullptr;
  if (!collider) {
    TouchRotateZone_Began(position);
    return;
  }
  collider_hit = collider;
  const std::string& tag = collider->GetGameObject().GetTag();
  // A collider with neither tag still uses up the touch: nothing is selected and no drag begins.
  if (tag == GlobalVariables::Tag_Enemy) {
    if (selectAndLockTarget) selectAndLockTarget->SelectAndLockTargetRaycastHit(collider);
  } else if (tag == GlobalVariables::Tag_InteractableObject) {
    if (interactZone) interactZone->InteractZoneRaycastHit(*collider);
  }
}

// Zooms by fixed steps, not in proportion to the spread. The start distance is kept for the whole
// pinch, so each later frame in which a finger moves takes another step while the ratio stays
// outside the dead band.
void CameraTouchingRaycastUpdate::Pinch() {
  touch_zero = engine::Input::GetTouch(0);
  touch_one = engine::Input::GetTouch(1);
  const float distance = engine::Vector2::Distance(touch_zero.position, touch_one.position);
  if (touch_zero.phase == engine::TouchPhase::Began || touch_one.phase == engine::TouchPhase::Began) {
    // A finger that has just landed restarts the measure, so the jump in distance it causes is not
    // taken for a zoom.
    startZoomDistance = distance;
    return;
  }
  if (touch_zero.phase != engine::TouchPhase::Moved && touch_one.phase != engine::TouchPhase::Moved) return;
  currentZoomDistance = distance;
  // Two fingers that went down on one point give no ratio to zoom by: the
  // first spread is where this pinch starts.
  if (startZoomDistance < kMinPinchDistance) {
    startZoomDistance = currentZoomDistance;
    return;
  }
  const float ratio = currentZoomDistance / startZoomDistance;
  // With a start distance of 200, spreads between 170 and 230 do nothing. At 240 the ratio is 1.2,
  // and a camera distance of 5 becomes 4.5 with the default step.
  if (ratio > 0.85f && ratio < 1.15f) return;
  engine::ThirdPersonFollow* body = MainBody(selectAndLockTarget.Get());
  if (!body) return;
  float d = body->CameraDistance;
  // The bound is checked before the step, so the distance may end one step past it.
  if (currentZoomDistance > startZoomDistance) {
    // With the defaults, 3.0 still passes and becomes 2.5, where it stops; on the way out 20.0
    // becomes 20.5.
    if (d >= minZoom) d -= zoomSpeed;
  } else if (d <= maxZoom) {
    d += zoomSpeed;
  }
  body->CameraDistance = d;
  if (cameraTransparentObject) cameraTransparentObject->ChangeLongSize(d);
}

void CameraTouchingRaycastUpdate::SetRotatingZone(bool value) {
  if (DontDestroyGameManager* manager = DontDestroyGameManager::instance.Get()) manager->IsRotatingZone = value;
}

// isDragging stays false until the first move, so the UI test in CameraTouch still applies up to
// then.
void CameraTouchingRaycastUpdate::TouchRotateZone_Began(engine::Vector2 pos) {
  lastPosition = pos;
  touchingRightScreen = true;
  SetRotatingZone(true);
  isDragging = false;
}

void CameraTouchingRaycastUpdate::TouchRotateZone_Drag(engine::Vector2 pos) {
  isRotating = true;
  deltaPosition = pos - lastPosition;
  rotateDeltaX = deltaPosition.x;
  rotateDeltaY = deltaPosition.y;
  // Moving the reference point makes each delta a step and not the total: x going 100, 110, 115
  // gives 10 and then 5.
  lastPosition = pos;
  isDragging = true;
}

void CameraTouchingRaycastUpdate::TouchRotateZone_End() {
  isRotating = false;
  touchingRightScreen = false;
  SetRotatingZone(false);
  isDragging = false;
}

void CameraTouchingRaycastUpdate::Describe(engine::TypeBuilder<CameraTouchingRaycastUpdate>& type) {
  // Lists the references and tuning values; the touch, drag and pinch state is runtime only and is
  // left out.
  type.Field("thirdPersonOrbitCam", &CameraTouchingRaycastUpdate::thirdPersonOrbitCam)
      .Field("selectAndLockTarget", &CameraTouchingRaycastUpdate::selectAndLockTarget)
      .Field("interactZone", &CameraTouchingRaycastUpdate::interactZone)
      .Field("moveJoystick", &CameraTouchingRaycastUpdate::moveJoystick)
      .Field("cameraTransparentObject", &CameraTouchingRaycastUpdate::cameraTransparentObject)
      .Field("raycastLayer", &CameraTouchingRaycastUpdate::raycastLayer)
      .Field("maxRayDistance", &CameraTouchingRaycastUpdate::maxRayDistance)
      .Field("zoomSpeed", &CameraTouchingRaycastUpdate::zoomSpeed)
      .Field("minZoom", &CameraTouchingRaycastUpdate::minZoom)
      .Field("maxZoom", &CameraTouchingRaycastUpdate::maxZoom);
}

}  // namespace game
