/*
 * Builds a camera rig in SetUp and wires its parts to each other by hand. The hub, the touch
 * component, the pivot and the orbit camera hold references in both directions, so the objects are
 * made first and the remaining links are set afterwards. One frame then runs, and a test body
 * starts on a rig that has had its first update. From there a test either moves a finger through
 * the input driver or writes the touch component's fields itself, and reads the result from the
 * pivot, the cameras or the recording hub.
 */
#pragma once
// A small camera rig for tests: the rendering camera with its orbit
// component, the pivot, the touch input, a main virtual camera with a follow
// stage, the move stick, the occluder volume, and recording stand-ins for the
// target-lock hub, the interact zone and an interactable object.

#include "support/WorldFixture.h"

#include "Camera/CameraTouchingRaycastUpdate.h"
#include "Camera/CameraTransparentObject.h"
#include "Camera/FixedHeadPos.h"
#include "Camera/MainVirtualCamera.h"
#include "Camera/MaterialPool.h"
#include "Camera/RotateHeadPos.h"
#include "Camera/SelectAndLockTarget.h"
#include "Camera/ThirdPersonOrbitCam.h"
#include "HUD/InteractZone.h"
#include "HUD/VariableJoystick.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDriver.h"

#include <memory>
#include <vector>

namespace orbittest {

class RecordingHub final : public game::SelectAndLockTarget {
 public:
  // Colliders in the order they were tapped. The override below does not call the base class, so a
  // tap recorded here locks nothing.
  std::vector<engine::Collider*> enemyTaps;
  int unlocks = 0;
  void SelectAndLockTargetRaycastHit(engine::Collider* hit) override { enemyTaps.push_back(hit); }
  // Counts the call before the real unlock runs, then releases the orbit camera's own lock as
  // well. The check on cam covers a hub whose camera link has not been set.
  void CameraUnlockTarget() override {
    ++unlocks;
    SelectAndLockTarget::CameraUnlockTarget();
    if (cam) cam->UnlockToTarget();
  }
};

class Chest final : public engine::Component, public game::IInteractableObject {
 public:
  int opened = 0;
  void InteractEventCallback() override { ++opened; }
};

class OrbitCameraFixture : public enginetest::WorldFixture {
 protected:
  static constexpr int kScreenWidth = 1000;
  static constexpr int kScreenHeight = 600;

  void SetUp() override {
    WorldFixture::SetUp();
    // The screen size is static state of Camera, so it is set before any component is added. It
    // makes Center() return (500, 300).
    engine::Camera::SetScreenSize(kScreenWidth, kScreenHeight);
    engine::GameObject* cameraObject = Make("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    orbitCam = cameraObject->AddComponent<game::ThirdPersonOrbitCam>();

    hub = Make("Select And Lock Target")->AddComponent<RecordingHub>();
    orbitCam->selectAndLockTarget = hub;
    zone = Make("Interact Zone")->AddComponent<game::InteractZone>();
    stick = Make("Move Stick")->AddComponent<game::VariableJoystick>();

    engine::GameObject* vcamObject = Make("Main Virtual Camera");
    auto* vcam = vcamObject->AddComponent<engine::VirtualCamera>();
    vcam->AddStage<engine::ThirdPersonFollow>()->CameraDistance = 6.0f;
    mainCam = vcamObject->AddComponent<game::MainVirtualCamera>();
    mainCam->selfVCamera = vcam;
    hub->main_cam = mainCam;

    head = Make("Head Point")->AddComponent<game::FixedHeadPos>();
    head->GetTransform().SetPosition({0, 1.6f, 5});
    engine::GameObject* pivotObject = Make("Camera Pivot");
    pivot = pivotObject->AddComponent<game::RotateHeadPos>();
    pivot->fixedHeadPos = head;
    // A child of the pivot, so the volume moves and turns with it.
    volume = Make("Occluder Volume", pivotObject)->AddComponent<game::CameraTransparentObject>();
    volume->selectAndLockTarget = hub;

    touch = Make("Camera Touch Zone")->AddComponent<game::CameraTouchingRaycastUpdate>();
    touch->thirdPersonOrbitCam = orbitCam;
    touch->selectAndLockTarget = hub;
    touch->interactZone = zone;
    touch->moveJoystick = stick;
    touch->cameraTransparentObject = volume;
    pivot->cameraTouchingRaycastUpdate = touch;
    hub->cam = orbitCam;
    hub->cameraTouchingRaycastUpdate = touch;
    hub->rotateHeadPos = pivot;

    input = std::make_unique<engine::InputDriver>(*world);
    // Tests such as the one for the published camera check first-frame results without stepping
    // themselves, so this frame has to run after all links are set.
    Step();
  }

  engine::ThirdPersonFollow& Body() { return *mainCam->body(); }
  static engine::Vector2 Center() { return {kScreenWidth / 2.0f, kScreenHeight / 2.0f}; }

  // A finger pressed at `from` that moves `stepPixels` to the right every
  // frame for `seconds`, then lifts.
  void DragRight(int finger, engine::Vector2 from, float stepPixels, float seconds, float dt) {
    input->PressFinger(finger, from);
    Step(dt);
    // Adding 0.5 rounds to the nearest frame count. One second at 1/60 gives 60 even if the float
    // division lands just under it, where plain truncation would give 59. With the press and the
    // release, which take a frame apiece, that drag lasts 62 frames.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
      from.x += stepPixels;
      input->MoveFinger(finger, from);
      Step(dt);
    }
    input->ReleaseFinger(finger, from);
    Step(dt);
  }

  engine::Camera* camera = nullptr;
  game::ThirdPersonOrbitCam* orbitCam = nullptr;
  RecordingHub* hub = nullptr;
  game::InteractZone* zone = nullptr;
  game::VariableJoystick* stick = nullptr;
  game::MainVirtualCamera* mainCam = nullptr;
  game::FixedHeadPos* head = nullptr;
  game::RotateHeadPos* pivot = nullptr;
  game::CameraTransparentObject* volume = nullptr;
  game::CameraTouchingRaycastUpdate* touch = nullptr;
  std::unique_ptr<engine::InputDriver> input;
};

}  // namespace orbittest
