/*
 * Assembles a complete target lock rig without loading a scene, so camera tests can control each
 * part. SetUp builds from the bottom up: camera and player first, then the enemies, the virtual
 * cameras and the zone, and last the hub that refers to them all. The hub's object stays inactive
 * until its fields are filled, then one step lets the rig start. Tests drive time with Frames, ask
 * Live whether an object is active, and reach the parts through the pointers at the end. The main
 * camera is also published in global variables, which TearDown has to clear.
 */
#pragma once
// The lock rig built in code: a rendering camera with its brain, the player
// with its move behaviour, an enemy with a head point, the main virtual camera
// on a pivot, two combat cameras with their groups and five markers each, the
// rotation zone, the lock icons and the hub.

#include "support/WorldFixture.h"

#include "Camera/CameraRotationZone.h"
#include "Camera/CameraTouchingRaycastUpdate.h"
#include "Camera/CombatDualCamera.h"
#include "Camera/CombatDualGroup.h"
#include "Camera/FixedHeadPos.h"
#include "Camera/MainVirtualCamera.h"
#include "Camera/RotateHeadPos.h"
#include "Camera/SelectAndLockTarget.h"
#include "Camera/ThirdPersonOrbitCam.h"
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
#include "engine/ui/RectTransform.h"

#include <array>
#include <string>

namespace camtest {

// Adds nothing to the enemy base, so the tests deal only with what the base class provides.
class Enemy final : public game::EnemyBase {};

class CameraLockFixture : public enginetest::WorldFixture {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    WorldFixture::SetUp();
    engine::GameObject* camObject = Make("Main Camera");
    camObject->SetTag("MainCamera");
    camera = camObject->AddComponent<engine::Camera>();
    brain = camObject->AddComponent<engine::CameraBrain>();
    // Cuts make a camera change take effect at once, without blend frames in between. A test that
    // needs a real blend can assign another one made with Blend.
    brain->DefaultBlend = Blend(engine::CameraBlendStyle::Cut, 0.0f);
    game::GlobalVariables::mainCamera = camera;
    game::GlobalVariables::mainCameraTransform = &camObject->GetTransform();

    engine::GameObject* playerObject = Make("player");
    player = playerObject->AddComponent<game::PlayerCharacter>();
    player->Entity_Unique_ID = "player";
    move = playerObject->AddComponent<game::MoveBehaviour>();
    move->source_entity = player;
    // The link between player and move behaviour is set in both directions, as each holds a
    // pointer to the other.
    player->moveBehaviour = move;
    orbit = camObject->AddComponent<game::ThirdPersonOrbitCam>();
    touch = Make("Touch")->AddComponent<game::CameraTouchingRaycastUpdate>();

    engine::GameObject* pivotObject = Make("Pivot");
    pivotObject->GetTransform().SetPosition({0, 1.6f, 0});
    pivot = pivotObject->AddComponent<game::RotateHeadPos>();

    // Both enemies stand 6 units ahead, the second one 4 units to the side. From the origin they
    // are 6 and about 7.2 units away, so the first is both nearer and more central.
    enemy = MakeEnemy("enemy", {0, 0, 6});
    other = MakeEnemy("other", {4, 0, 6});

    // The cameras need the pivot, the player and the brain, so they are made after those. The zone
    // follows because it is handed to both combat cameras.
    MakeMainCamera();
    for (int i = 0; i < 2; ++i) MakeCombatPair(i);

    zone = Make("Zone")->AddComponent<game::CameraRotationZone>();
    zone->main_camera = camera;
    zone->main_camera_transform = &camObject->GetTransform();
    zone->player = &player->GetTransform();
    for (auto* c : combat) c->cameraRotationZone = zone;

    softIcon = MakeIcon("Soft Lock Icon");
    hardIcon = MakeIcon("Hard Lock Icon");

    engine::GameObject* lockObject = Make("Lock");
    // Keeps the hub from starting before its player, cameras and icons are set.
    lockObject->SetActive(false);
    lock = lockObject->AddComponent<game::SelectAndLockTarget>();
    lock->player = player;
    lock->cam = orbit;
    lock->cameraTouchingRaycastUpdate = touch;
    lock->rotateHeadPos = pivot;
    lock->cameraRotationZone = zone;
    lock->main_cam = mainCam;
    for (size_t i = 0; i < 2; ++i) {
      lock->combat_dual_cameras[i] = combat[i];
      lock->combat_dual_groups[i] = groups[i];
      // The combat cameras point back at the hub, which exists only now, so MakeCombatPair could
      // not set this.
      combat[i]->selectAndLockTarget = lock;
    }
    lock->softLock = softIcon;
    lock->softLock_gameObj = &softIcon->GetGameObject();
    lock->hardLock = hardIcon;
    lock->hardLock_gameObj = &hardIcon->GetGameObject();
    player->virtual_cameras = lock;
    lockObject->SetActive(true);
    Step(kDt);
  }

  // The globals outlive a single test. They are cleared before the world goes, so the next test
  // does not find pointers to destroyed objects.
  void TearDown() override {
    game::GlobalVariables::mainCamera.Reset();
    game::GlobalVariables::mainCameraTransform.Reset();
    WorldFixture::TearDown();
  }

  // The head is a child 1.5 units above the enemy's origin and moves with it: for an enemy at (0,
  // 0, 6) it is at (0, 1.5, 6).
  Enemy* MakeEnemy(const std::string& id, const engine::Vector3& at) {
    engine::GameObject* go = Make(id);
    go->GetTransform().SetPosition(at);
    auto* e = go->AddComponent<Enemy>();
    e->Entity_Unique_ID = id;
    engine::GameObject* head = Make(id + " head", go);
    head->GetTransform().SetLocalPosition({0, 1.5f, 0});
    e->fixed_head_pos = head->AddComponent<game::FixedHeadPos>();
    return e;
  }

  // The noise starts at zero gain, so a camera holds still until a test asks for a shake. The
  // noise stage is added before the shake component, which can then find it on the same object.
  static void AddShake(engine::GameObject& go, engine::VirtualCamera& vcam) {
    vcam.AddStage<engine::PerlinNoise>()->AmplitudeGain = 0.0f;
    go.AddComponent<game::VirtualCameraShake>();
  }

  void MakeMainCamera() {
    engine::GameObject* go = Make("Main Virtual Camera");
    auto* vcam = go->AddComponent<engine::VirtualCamera>();
    // One above the 10 given to the combat cameras, so the main camera ranks first when priorities
    // decide.
    vcam->Priority = 11;
    vcam->Follow = &pivot->GetTransform();
    vcam->AddStage<engine::ThirdPersonFollow>()->CameraDistance = 5.0f;
    AddShake(*go, *vcam);
    mainCam = go->AddComponent<game::MainVirtualCamera>();
  }

  // The "right" markers stand at negative x: from there the player shows on
  // the right of the target on screen, the side the right camera keeps.
  void MakeCombatPair(int i) {
    // Builds group and camera together and stores them under the same index, so combat[i] always
    // frames groups[i].
    engine::GameObject* groupObject = Make("Combat Group " + std::to_string(i));
    auto* tg = groupObject->AddComponent<engine::TargetGroup>();
    tg->AddMember(&player->GetTransform(), 1.0f, 0.5f);
    // The player fills the first place and this empty member holds the second, leaving room for a
    // target while nothing is locked.
    tg->targets.push_back(engine::TargetGroupMember{});
    auto* group = groupObject->AddComponent<game::CombatDualGroup>();
    auto marker = [&](const char* name, const engine::Vector3& at) {
      engine::GameObject* m = Make(name, groupObject);
      m->GetTransform().SetLocalPosition(at);
      return &m->GetTransform();
    };
    group->left_offset_transform = marker("left", {3, 2, -4});
    group->right_offset_transform = marker("right", {-3, 2, -4});
    // The sub markers mirror each other across x = 0 like the main pair, but sit lower and closer,
    // 2.5 units back instead of 4. The mid marker is centred, highest and farthest back.
    group->sub_left_offset = marker("sub left", {2, 1.5f, -2.5f});
    group->sub_right_offset = marker("sub right", {-2, 1.5f, -2.5f});
    group->mid_offset = marker("mid", {0, 3, -5});
    groups[static_cast<size_t>(i)] = group;

    engine::GameObject* go = Make("Combat Camera " + std::to_string(i));
    auto* vcam = go->AddComponent<engine::VirtualCamera>();
    vcam->Priority = 10;
    vcam->Follow = &groupObject->GetTransform();
    // The camera follows and looks at the group rather than the player, so both its place and its
    // aim depend on the group.
    vcam->LookAt = &groupObject->GetTransform();
    auto* body = vcam->AddStage<engine::Transposer>();
    body->Damping = {0.3f, 0.3f, 0.3f};
    auto* aim = vcam->AddStage<engine::GroupComposer>();
    // Fits the group in view by moving the camera nearer or farther and not by changing its lens.
    aim->AdjustmentMode = engine::GroupAdjustmentMode::DollyOnly;
    aim->FrameDamping = 0.5f;
    AddShake(*go, *vcam);
    auto* c = go->AddComponent<game::CombatDualCamera>();
    c->combat_dual_group = group;
    c->brain = brain;
    c->player = player;
    combat[static_cast<size_t>(i)] = c;
  }

  // Icons start hidden, so an icon found active in a test was shown by the rig.
  engine::RectTransform* MakeIcon(const std::string& name) {
    engine::GameObject* go = Make(name);
    auto* rect = go->AddComponent<engine::RectTransform>();
    go->SetActive(false);
    return rect;
  }

  static engine::CameraBlendDefinition Blend(engine::CameraBlendStyle style, float time) {
    engine::CameraBlendDefinition blend;
    blend.style = style;
    blend.time = time;
    return blend;
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Step(dt);
  }
  engine::GameObject& Obj(engine::Component* c) const { return c->GetGameObject(); }
  // Checks the whole parent chain, so an object that is switched on under an inactive parent does
  // not count as live.
  bool Live(engine::Component* c) const { return c->GetGameObject().ActiveInHierarchy(); }

  engine::Camera* camera = nullptr;
  engine::CameraBrain* brain = nullptr;
  game::PlayerCharacter* player = nullptr;
  game::MoveBehaviour* move = nullptr;
  game::ThirdPersonOrbitCam* orbit = nullptr;
  game::CameraTouchingRaycastUpdate* touch = nullptr;
  game::RotateHeadPos* pivot = nullptr;
  Enemy* enemy = nullptr;
  Enemy* other = nullptr;
  game::MainVirtualCamera* mainCam = nullptr;
  // Both arrays use the same index, and the hub receives them in this order.
  std::array<game::CombatDualCamera*, 2> combat{};
  std::array<game::CombatDualGroup*, 2> groups{};
  game::CameraRotationZone* zone = nullptr;
  engine::RectTransform* softIcon = nullptr;
  engine::RectTransform* hardIcon = nullptr;
  game::SelectAndLockTarget* lock = nullptr;
};

}  // namespace camtest
