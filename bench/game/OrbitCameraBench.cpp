// One frame of the orbit camera while a finger drags: the touch input, the
// pivot's turn, and the occluder volume sweeping round through a ring of
// see-through props, fading the ones it enters and restoring the ones it
// leaves.

#include "Camera/CameraTouchingRaycastUpdate.h"
#include "Camera/CameraTransparentObject.h"
#include "Camera/FixedHeadPos.h"
#include "Camera/MainVirtualCamera.h"
#include "Camera/MaterialPool.h"
#include "Camera/RotateHeadPos.h"
#include "Camera/SelectAndLockTarget.h"
#include "Camera/ThirdPersonOrbitCam.h"
#include "Camera/TransparentObject.h"

#include "engine/camera/Camera.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputDriver.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

struct OrbitScene {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  std::unique_ptr<engine::InputDriver> input;
  game::SelectAndLockTarget* hub = nullptr;
  engine::Vector2 finger{600, 300};

  explicit OrbitScene(int props) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    world->MakeCurrent();
    engine::Camera::SetScreenSize(1280, 720);
    engine::GameObject* cameraObject = world->CreateGameObject("Main Camera");
    cameraObject->GetTransform().SetPosition({0, 3, -8});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* orbitCam = cameraObject->AddComponent<game::ThirdPersonOrbitCam>();
    orbitCam->selfCamera = camera;

    hub = world->CreateGameObject("Select And Lock Target")->AddComponent<game::SelectAndLockTarget>();
    auto* pool = world->CreateGameObject("Material Pool")->AddComponent<game::MaterialPool>();
    auto see = engine::Material::Make(nullptr, "See Through");
    see->SetMainColor({1, 1, 1, 0.35f});
    pool->SetTemplate(see);
    hub->materialPool = pool;
    engine::GameObject* vcamObject = world->CreateGameObject("Main Virtual Camera");
    auto* vcam = vcamObject->AddComponent<engine::VirtualCamera>();
    vcam->AddStage<engine::ThirdPersonFollow>()->CameraDistance = 6.0f;
    auto* mainCam = vcamObject->AddComponent<game::MainVirtualCamera>();
    mainCam->selfVCamera = vcam;
    hub->main_cam = mainCam;

    auto* head = world->CreateGameObject("Head Point")->AddComponent<game::FixedHeadPos>();
    head->GetTransform().SetPosition({0, 1.6f, 0});
    engine::GameObject* pivotObject = world->CreateGameObject("Camera Pivot");
    auto* pivot = pivotObject->AddComponent<game::RotateHeadPos>();
    pivot->fixedHeadPos = head;
    engine::GameObject* volumeObject = world->CreateGameObject("Occluder Volume");
    volumeObject->GetTransform().SetParent(&pivotObject->GetTransform(), false);
    auto* box = volumeObject->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetCenter({0, 0, -0.5f});
    box->SetSize({1.2f, 1.2f, 1.0f});
    auto* volume = volumeObject->AddComponent<game::CameraTransparentObject>();
    volume->selectAndLockTarget = hub;

    auto* touch = world->CreateGameObject("Camera Touch Zone")->AddComponent<game::CameraTouchingRaycastUpdate>();
    touch->thirdPersonOrbitCam = orbitCam;
    touch->selectAndLockTarget = hub;
    touch->cameraTransparentObject = volume;
    touch->raycastLayer = engine::LayerMask::FromLayer(0);
    pivot->cameraTouchingRaycastUpdate = touch;

    // A ring of crates on layer 15 (outside the ray layers) round the head point.
    for (int i = 0; i < props; ++i) {
      const float angle = engine::Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(props);
      engine::GameObject* prop = world->CreateGameObject("Crate " + std::to_string(i));
      prop->SetTag("PropTransparent");
      prop->SetLayer(15);
      prop->GetTransform().SetPosition({3.0f * std::sin(angle), 1.6f, 3.0f * std::cos(angle)});
      prop->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 2.0f, 0.5f});
      prop->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
          {engine::Material::Make(nullptr, "Wood"), engine::Material::Make(nullptr, "Rope")});
      prop->AddComponent<game::TransparentObject>();
    }
    input = std::make_unique<engine::InputDriver>(*world);
    world->Frame(1.0f / 60.0f);
    input->PressFinger(0, finger);
    world->Frame(1.0f / 60.0f);
  }

  void Frame() {
    finger.x += 3.0f;
    if (finger.x > 1200.0f) finger.x = 100.0f;  // a jump back is one more drag step
    input->MoveFinger(0, finger);
    world->Frame(1.0f / 60.0f);
  }
};

// range(0): see-through props round the player.
void BM_OrbitCameraDragFrame(benchmark::State& state) {
  OrbitScene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) scene.Frame();  // warm: every prop faded and restored once
  double faded = 0.0;
  for (auto _ : state) {
    scene.Frame();
    faded += static_cast<double>(scene.hub->object_casted_dict.size());
  }
  // How many props stood faded in an average frame: the sweep really fades.
  state.counters["faded"] = benchmark::Counter(faded, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OrbitCameraDragFrame)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

// The same frame with an empty world beside it: what the orbit camera's part costs.
void BM_EmptyFrame(benchmark::State& state) {
  auto world = std::make_unique<engine::World>();
  world->MakeCurrent();
  world->Frame(1.0f / 60.0f);
  for (auto _ : state) world->Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
