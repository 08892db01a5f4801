// One frame of the camera rig during a hard lock: the lock checks, the view
// angle, the live combat camera's framing and yaw follow, the shake fade,
// the icons, then the rig (target groups, live virtual cameras, brain), with
// the target circling the player so that every step has work to do.

#include "Camera/CameraRotationZone.h"
#include "Camera/CombatDualCamera.h"
#include "Camera/CombatDualGroup.h"
#include "Camera/FixedHeadPos.h"
#include "Camera/MainVirtualCamera.h"
#include "Camera/SelectAndLockTarget.h"
#include "Camera/VirtualCameraShake.h"
#include "Human/Enemy/EnemyBase.h"
#include "Human/MoveBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "_Global/GlobalVariables.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/GroupComposer.h"
#include "engine/camera/PerlinNoise.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Times whole world frames while a hard lock is held on a moving enemy. LockedRig builds the scene
// in its constructor: main camera and brain, player, enemy, main virtual camera, rotation zone,
// and two combat cameras, each with its own target group. It then takes the lock and runs it in
// before any timing starts. The benchmark only calls Frame, which moves the enemy and steps the
// world, and it checks the lock before and after the loop so that a rig without a lock is not
// reported as a result.
class Dummy final : public game::EnemyBase {};

// The world owns the objects and components made here; lock and enemy are plain pointers into it
// and are valid only while it lives.
struct LockedRig {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  game::SelectAndLockTarget* lock = nullptr;
  Dummy* enemy = nullptr;
  float time = 0.0f;

  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = world->CreateGameObject(name);
    if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
    return go;
  }

  LockedRig() {
    engine::Log::SetLevel(engine::LogLevel::Error);
    world->MakeCurrent();
    engine::GameObject* camObject = Make("Main Camera");
    camObject->SetTag("MainCamera");
    auto* camera = camObject->AddComponent<engine::Camera>();
    auto* brain = camObject->AddComponent<engine::CameraBrain>();
    game::GlobalVariables::mainCamera = camera;
    game::GlobalVariables::mainCameraTransform = &camObject->GetTransform();

    engine::GameObject* playerObject = Make("player");
    auto* player = playerObject->AddComponent<game::PlayerCharacter>();
    player->Entity_Unique_ID = "player";
    player->moveBehaviour = playerObject->AddComponent<game::MoveBehaviour>();

    engine::GameObject* enemyObject = Make("enemy");
    enemyObject->GetTransform().SetPosition({0, 0, 6});
    enemy = enemyObject->AddComponent<Dummy>();
    enemy->Entity_Unique_ID = "enemy";
    engine::GameObject* head = Make("head", enemyObject);
    // Set after Make has attached the head to the enemy, so this is an offset of 1.5 above the
    // enemy and the head moves with it.
    head->GetTransform().SetLocalPosition({0, 1.5f, 0});
    enemy->fixed_head_pos = head->AddComponent<game::FixedHeadPos>();

    engine::GameObject* mainObject = Make("Main Virtual Camera");
    auto* mainVcam = mainObject->AddComponent<engine::VirtualCamera>();
    mainVcam->Priority = 11;
    mainVcam->Follow = &playerObject->GetTransform();
    mainVcam->AddStage<engine::ThirdPersonFollow>();
    mainVcam->AddStage<engine::PerlinNoise>()->AmplitudeGain = 0.0f;
    mainObject->AddComponent<game::VirtualCameraShake>();
    auto* mainCam = mainObject->AddComponent<game::MainVirtualCamera>();

    auto* zone = Make("Zone")->AddComponent<game::CameraRotationZone>();
    zone->main_camera = camera;
    zone->player = &playerObject->GetTransform();

    engine::GameObject* lockObject = Make("Lock");
    // The object stays inactive while its cameras, groups, icon and player are filled in below,
    // and is switched on only when the set is complete.
    lockObject->SetActive(false);
    lock = lockObject->AddComponent<game::SelectAndLockTarget>();
    for (size_t i = 0; i < 2; ++i) {
      engine::GameObject* groupObject = Make("Combat Group " + std::to_string(i));
      auto* tg = groupObject->AddComponent<engine::TargetGroup>();
      tg->AddMember(&playerObject->GetTransform(), 1.0f, 0.5f);
      // A second slot with default values beside the player's; no target is put into it here.
      tg->targets.push_back(engine::TargetGroupMember{});
      auto* group = groupObject->AddComponent<game::CombatDualGroup>();
      auto marker = [&](const char* name, const engine::Vector3& at) {
        engine::GameObject* m = Make(name, groupObject);
        m->GetTransform().SetLocalPosition(at);
        return &m->GetTransform();
      };
      // The markers are children of the group, so these are offsets in its space. Left and right
      // mirror each other in x, with the left ones on the positive side.
      group->left_offset_transform = marker("left", {3, 2, -4});
      group->right_offset_transform = marker("right", {-3, 2, -4});
      group->sub_left_offset = marker("sub left", {2, 1.5f, -2.5f});
      group->sub_right_offset = marker("sub right", {-2, 1.5f, -2.5f});
      group->mid_offset = marker("mid", {0, 3, -5});

      engine::GameObject* go = Make("Combat Camera " + std::to_string(i));
      auto* vcam = go->AddComponent<engine::VirtualCamera>();
      // The camera follows and looks at the group object, not at the player or the enemy directly.
      vcam->Follow = vcam->LookAt = &groupObject->GetTransform();
      vcam->AddStage<engine::Transposer>()->Damping = {0.3f, 0.3f, 0.3f};
      vcam->AddStage<engine::GroupComposer>()->AdjustmentMode = engine::GroupAdjustmentMode::DollyOnly;
      vcam->AddStage<engine::PerlinNoise>()->AmplitudeGain = 0.0f;
      go->AddComponent<game::VirtualCameraShake>();
      auto* c = go->AddComponent<game::CombatDualCamera>();
      c->combat_dual_group = group;
      c->brain = brain;
      c->player = player;
      c->cameraRotationZone = zone;
      c->selectAndLockTarget = lock;
      // Camera and group share an index, so slot i of both arrays must come from the same pass of
      // this loop.
      lock->combat_dual_cameras[i] = c;
      lock->combat_dual_groups[i] = group;
    }
    engine::GameObject* icon = Make("Hard Lock Icon");
    lock->hardLock = icon->AddComponent<engine::RectTransform>();
    lock->hardLock_gameObj = icon;
    icon->SetActive(false);
    lock->player = player;
    lock->main_cam = mainCam;
    lock->cameraRotationZone = zone;
    lockObject->SetActive(true);
    // One frame runs first, so that the components made above have had their start pass before the
    // lock is requested.
    world->Frame(1.0f / 60);
    lock->CameraLockTarget(enemy);
    // One simulated second under lock, outside the timing, so the loop does not measure the first
    // frames after the lock was taken.
    for (int i = 0; i < 60; ++i) Frame();
  }
  // The body runs before the members are destroyed, so the globals drop the camera and its
  // transform while the world that owns them still exists.
  ~LockedRig() {
    game::GlobalVariables::mainCamera.Reset();
    game::GlobalVariables::mainCameraTransform.Reset();
  }

  void Frame() {
    time += 1.0f / 60;
    // The angle swings between -0.5 and 0.5 radians, about 29 degrees to either side, and one full
    // swing takes about 9 simulated seconds.
    const float a = 0.5f * std::sin(0.7f * time);
    // Keeps the enemy 6 units from the origin: angle 0 gives (0, 0, 6), where the constructor put
    // it, and 0.5 gives about (2.9, 0, 5.3). The move comes before the world's frame, so that
    // frame already works with the new position.
    enemy->GetTransform().SetPosition({6 * std::sin(a), 0, 6 * std::cos(a)});
    world->Frame(1.0f / 60);
  }
};

void BM_HardLockRigFrame(benchmark::State& state) {
  LockedRig rig;
  // The constructor has already run 60 frames under lock, so this also catches a lock that was
  // taken and then lost.
  if (!rig.lock->targeted_entity) {
    state.SkipWithError("the hard lock did not hold");
    return;
  }
  for (auto _ : state) rig.Frame();
  // If the lock ended partway, the later frames did not measure a locked rig, so the run is marked
  // as an error.
  if (!rig.lock->targeted_entity) state.SkipWithError("the hard lock ended during the run");
}
BENCHMARK(BM_HardLockRigFrame);

}  // namespace
BENCHMARK_MAIN();
