/*
 * Drives a rideable boat: mounting, throttle, steering, leaning and coasting to rest. Update cuts
 * frame time into fixed steps, and StepOnce turns the throttle flag and the rider's stick into
 * speed, heading and lean. Releasing the throttle starts a coroutine that lowers current_speed;
 * when it ends it sets _isFirstRelease, and the next step with the throttle up puts the boat to
 * rest through BoatStay. The flags _isFirstPress and _isFirstRelease make each change between
 * resting and sailing happen once.
 */
#include "Boat/BoatController.h"

#include "Boat/BoatEffectController.h"
#include "Boat/BoatHandler.h"
#include "Boat/BoatUIManager.h"
#include "Boat/MoveForwardButton.h"
#include "Camera/RotateHeadPos.h"
#include "Human/BasicBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "_GameManagers/DontDestroyGameManager.h"
#include "_Global/GlobalAnimIDs.h"
#include "_Global/GlobalVariables.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace game {
namespace {

// Tolerance for the step accumulators, so a 1/30 s frame always makes exactly two steps.
constexpr float kStepSlack = 1e-5f;
constexpr float kDegToRad = 0.017453292519943295f;

float YawOf(const engine::Vector3& direction) {
  return engine::Mathf::Wrap360(engine::Quaternion::LookRotation(direction).EulerAngles().y);
}

engine::Vector3 Flat(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void BoatController::MountableEntityStart() {
  const engine::Vector3 euler = Self().GetLocalEulerAngles();
  localRotBoat.x = euler.x;
  newRotation.x = euler.x;
  // The heading at start; RotateToDirection subtracts it from the yaw it aims for.
  start_localEuler_y = euler.y;
  localRotBoat.y = euler.y;
  // A boat placed in the scene rather than spawned rests at the height it was placed at.
  if (!originSet_) SetOriginPos();
  FindSceneLinks();
}

void BoatController::FindSceneLinks() {
  // A boat placed from its prefab cannot name the scene's boat controls in its data.
  if (!BoatUI) BoatUI = engine::FindObjectOfType<BoatUIManager>();
  if (!boatMoveForwardButton && BoatUI) boatMoveForwardButton = BoatUI->buttonMoveForward;
}

void BoatController::SetOriginPos() {
  origin_pos = Self().GetPosition();
  // Marks the origin as taken, so when this runs before MountableEntityStart, the start does not
  // take it a second time.
  originSet_ = true;
  // A boat spawned again at another dock keeps the heading it was given there.
  const engine::Vector3 euler = Self().GetLocalEulerAngles();
  localRotBoat = {euler.x, euler.y, localRotBoat.z};
  BoatStay();
}

// The resting state: kinematic body, mesh collider on, own collider off. StepOnce sets the exact
// reverse when the boat sets off, so a change to one belongs in both.
void BoatController::BoatStay() {
  if (selfRigid) selfRigid->SetKinematic(true);
  if (meshCollider) meshCollider->SetEnabled(true);
  if (selfCollider) selfCollider->SetEnabled(false);
}

void BoatController::RotatePlayer() {
  PlayerCharacter* rider = player.Get();
  if (!rider) return;
  const engine::Transform& helm = boatHandler ? boatHandler->GetTransform() : Self();
  const engine::Vector3 toHelm = Flat(helm.GetPosition() - rider->GetTransform().GetPosition());
  // A rider standing right at the helm gives no direction to look along, so its rotation is left
  // alone.
  if (toHelm.SqrMagnitude() < 1e-10f) return;
  rider->GetTransform().SetRotation(engine::Quaternion::LookRotation(toHelm));
}

void BoatController::MountObject(PlayerCharacter& rider) {
  if (!IsCanMountAgain || player) return;
  MountableEntity::MountObject(rider);
  rider.ShowHideSkillUI(false);
  rider.ShowHideWeaponUI(false);
  FindSceneLinks();
  if (BoatUI) BoatUI->TurnOnBoatUI();
  // The controller goes first, so it does not hold the rider where it stood.
  if (rider.characterController) rider.characterController->SetEnabled(false);
  MountLateUpdate();
  RotatePlayer();
  if (engine::Animator* animator = rider.animator.Get()) {
    animator->SetFloat(GlobalAnimIDs::GetParamIDSpeed, 0.0f);
    animator->SetBool(GlobalAnimIDs::GetParamIDJump, false);
    // Saved before the swap below, so UnmountObject can put the rider's earlier controller back.
    last_animator_controller = animator->GetRuntimeAnimatorController();
    if (rider.idle_controller) animator->SetRuntimeAnimatorController(rider.idle_controller.Get());
  }
  rider.PlayerStopWater();
}

void BoatController::UnmountObject(PlayerCharacter& rider) {
  if (!player || player.Get() != &rider) return;
  if (rider.characterController) rider.characterController->SetEnabled(true);
  if (engine::Animator* animator = rider.animator.Get(); animator && last_animator_controller)
    animator->SetRuntimeAnimatorController(last_animator_controller.Get());
  // Whoever leaves lets go of the throttle: the fan stops and the boat coasts
  // to a stop instead of sailing on without anyone aboard.
  if (MoveForwardButton* throttle = boatMoveForwardButton.Get()) throttle->StopFan();
  // _isFirstPress is false from setting off until the boat rests again, so this also catches a
  // boat still under way with the throttle released. If it is already slowing, StartSpeedDown
  // leaves that routine alone.
  if (BoatButtonPress || !_isFirstPress) {
    BoatButtonPress = false;
    StartSpeedDown(dec_speed);
  }
  MountableEntity::UnmountObject(rider);
  rider.ShowHideSkillUI(true);
  rider.ShowHideWeaponUI(true);
  if (BoatUI) BoatUI->TurnOffBoatUI();
  if (selfRigid && !selfRigid->IsKinematic()) selfRigid->SetVelocity({0, 0, 0});
  _temp_player_pos = rider.GetTransform().GetPosition() + engine::Vector3{0.0f, kDismountLift, 0.0f};
  rider.GetTransform().SetPosition(_temp_player_pos);
  // The lifted rider keeps its place this frame instead of being pulled back.
  rider.FreezeMoveController();
}

void BoatController::ThrottleDown() {
  if (!player || !is_can_move) return;
  // Left running, the routine would keep taking off speed while the steps add it. current_speed is
  // kept, so a press while coasting picks up from there.
  StopSpeedDown();
  BoatButtonPress = true;
}

void BoatController::ThrottleUp(float stickH, float stickV) {
  if (!player) return;
  const bool pushed = std::fabs(stickH) > 0.5f || std::fabs(stickV) > 0.5f;
  // The dec_speed_break rate needs full speed and a stick past half on one axis: h 0.6, v 0
  // counts, while h 0.4, v 0.4 does not. A slowdown already running keeps its rate.
  if (!speedDownRoutine.IsRunning()) StartSpeedDown(current_speed >= max_speed && pushed ? dec_speed_break : dec_speed);
  BoatButtonPress = false;
}

void BoatController::StopSpeedDown() {
  if (speedDownRoutine.IsRunning()) StopCoroutine(speedDownRoutine);
  speedDownRoutine = {};
}

void BoatController::StartSpeedDown(float dec) {
  if (speedDownRoutine.IsRunning()) return;
  if (!GetGameObject().ActiveInHierarchy()) {
    // A hidden boat cannot run routines: it stops where it is.
    current_speed = 0.0f;
    if (boat_effect_controller) boat_effect_controller->EndEffect();
    // Lets the next step settle the boat through BoatStay, as the end of the routine would.
    _isFirstRelease = true;
    return;
  }
  speedDownRoutine = StartCoroutine(SpeedDownRoutine(dec));
}

engine::Routine BoatController::SpeedDownRoutine(float dec) {
  // One slowing step per 0.02 s of game time, the first at once.
  float pending = kSpeedDownStep;
  for (;;) {
    // At speed 1 and dec 10 a step takes off 0.2, so the boat stops after about five steps, or 0.1
    // s. A long frame makes several steps here, and speed reaching 0 ends them early.
    while (current_speed > 0.0f && pending >= kSpeedDownStep - kStepSlack) {
      pending -= kSpeedDownStep;
      BoatSpeedDown(kSpeedDownStep, dec);
    }
    if (current_speed <= 0.0f) break;
    co_await engine::NextFrame{};
    pending += engine::Time::DeltaTime();
  }
  if (boat_effect_controller) boat_effect_controller->EndEffect();
  _isFirstRelease = true;
  speedDownRoutine = {};
}

void BoatController::BoatSpeedDown(float dt, float dec) {
  current_speed = std::max(current_speed - dt * dec, 0.0f);
  if (selfRigid) selfRigid->SetVelocity(Self().Forward().Normalized() * current_speed);
}

void BoatController::RiderStick(float& h, float& v) const {
  h = v = 0.0f;
  const PlayerCharacter* rider = player.Get();
  if (!rider || !rider->basicBehavior) return;
  h = rider->basicBehavior->h;
  v = rider->basicBehavior->v;
}

RotateHeadPos* BoatController::HeadPivot() {
  // Kept once found; while none exists, each call searches the scene again.
  if (!headPivot) headPivot = engine::FindObjectOfType<RotateHeadPos>();
  return headPivot.Get();
}

void BoatController::BoatMoveForward(float dt) {
  if (player) {
    float h, v;
    RiderStick(h, v);
    // Turning comes first, so the velocity set below follows the new heading.
    Rotating(h, v);
    if (RotateHeadPos* head = HeadPivot()) head->SmoothRotateToPlayer();
  }
  if (current_speed <= max_speed) current_speed = std::min(current_speed + acc_speed * dt, max_speed);
  if (selfRigid) selfRigid->SetVelocity(Self().Forward().Normalized() * current_speed);
}

void BoatController::Rotating(float h, float v) {
  // World +Z stands in when there is no camera or it looks straight up or down, where its
  // flattened forward has no length.
  engine::Vector3 f{0.0f, 0.0f, 1.0f};
  if (engine::Transform* camera = GlobalVariables::mainCameraTransform.Get()) {
    const engine::Vector3 flat = Flat(camera->Forward());
    if (flat.SqrMagnitude() > 1e-10f) f = flat.Normalized();
  }
  forward = f;
  // Forward turned a quarter to the right in the ground plane: (0, 0, 1) gives (1, 0, 0). With
  // that forward, a stick of h 1, v 0 aims along +X.
  right = {f.z, 0.0f, -f.x};
  targetDirection = forward * v + right * h;
  if ((h != 0.0f || v != 0.0f) && targetDirection.SqrMagnitude() >= 1e-10f) RotateToDirection(h, targetDirection);
  RotateBoatModelZ(h, current_speed, max_z_move);
}

void BoatController::RotateToDirection(float h, const engine::Vector3& direction) {
  float goal = engine::Mathf::Wrap360(YawOf(direction) - start_localEuler_y);
  const float current = engine::Mathf::Wrap360(Self().GetLocalEulerAngles().y);
  // The sine gives the side without caring about the wrap: from 350 to 10 the difference is -340,
  // whose sine is positive, as for a turn of +20. With start yaw 0, current 0, goal 270 and h 1 it
  // is -1 against a push to the right, so the goal becomes the opposite yaw, 90.
  const float s = std::sin((goal - current) * kDegToRad);
  // The slider names a side: the boat turns that way round, whichever way is shorter.
  if ((s > 0.0f && h < 0.0f) || (s <= 0.0f && h > 0.0f))
    goal = engine::Mathf::Wrap360(YawOf(direction * -1.0f) - start_localEuler_y);
  const float delta = engine::Mathf::DeltaAngle(current, goal);
  float yaw = goal;
  // Turns at most current_turnSmoothing degrees per call: from 0 towards 90 with 2, the yaw
  // becomes 2. A remainder within that step lands on the goal, so the boat does not swing past it.
  if (std::fabs(delta) > current_turnSmoothing)
    yaw = current + (delta > 0.0f ? current_turnSmoothing : -current_turnSmoothing);
  yaw = engine::Mathf::Wrap360(yaw);
  targetBoat_Rot_Y = yaw;
  Self().SetLocalEulerAngles({localRotBoat.x, yaw, localRotBoat.z});
  localRotBoat.y = yaw;
  const DontDestroyGameManager* manager = DontDestroyGameManager::instance.Get();
  if (!manager || !manager->IsRotatingZone) RotatePlayer();
}

// Pushing right lowers z, pushing left raises it, and with no push z eases to 0 by speed_to_zero
// without crossing it. The limit is tested before the step, so z can pass it by up to one step:
// limit 3, z 2.9 and a step of 0.5 give 3.4, and the next call with the same push returns true.
bool BoatController::RotateBoatModelZ(float horizontal, float speed, float max_z) {
  float z = localBoatModelRot.z;
  if (horizontal < 0.0f) {
    if (z < max_z) {
      z += speed * kLeanPerSpeed;
      is_max = false;
    } else {
      is_max = true;
    }
  } else if (horizontal > 0.0f) {
    if (z > -max_z) {
      z -= speed * kLeanPerSpeed;
      is_max = false;
    } else {
      is_max = true;
    }
  } else if (z > 0.0f) {
    z -= speed_to_zero;
    if (z < 0.0f) z = 0.0f;
  } else if (z < 0.0f) {
    z += speed_to_zero;
    if (z > 0.0f) z = 0.0f;
  }
  // A boat at rest with no lean writes nothing, so its idle frames cost the physics nothing.
  const bool changed = z != localBoatModelRot.z;
  localBoatModelRot.z = z;
  if (boat_model && changed) boat_model->SetLocalEulerAngles(localBoatModelRot);
  if (PlayerCharacter* rider = player.Get()) {
    const engine::Vector3 e = rider->GetTransform().GetLocalEulerAngles();
    rider->GetTransform().SetLocalEulerAngles({e.x, e.y, z});
  }
  return is_max;
}

void BoatController::StepOnce(float dt) {
  if (BoatButtonPress && _isFirstPress) {
    _isFirstPress = false;
    if (boat_effect_controller) boat_effect_controller->StartEffect();
    if (selfRigid) selfRigid->SetKinematic(false);
    if (meshCollider) meshCollider->SetEnabled(false);
    if (selfCollider) selfCollider->SetEnabled(true);
  } else if (!BoatButtonPress && _isFirstRelease) {
    _isFirstPress = true;
    _isFirstRelease = false;
    BoatStay();
  }
  if (player) {
    float h, v;
    RiderStick(h, v);
    if (h != 0.0f || v != 0.0f) {
      if (current_turnSmoothing <= max_turnSmoothing)
        current_turnSmoothing = std::min(current_turnSmoothing + acc_turnSmooth * dt, max_turnSmoothing);
    } else {
      current_turnSmoothing = std::max(current_turnSmoothing - dec_turnSmooth * dt, 0.0f);
    }
    // Idle rocking: the boat leans one way until the max_z_idle limit is reported, then the side
    // flips.
    if (!BoatButtonPress && RotateBoatModelZ(is_left ? 1.0f : -1.0f, kRockSpeed, max_z_idle)) is_left = !is_left;
  } else {
    RotateBoatModelZ(0.0f, 0.0f, 0.0f);
  }
  // Only a rider drives: an empty boat never gathers speed.
  if (BoatButtonPress && player) BoatMoveForward(dt);
  engine::Vector3 pos = Self().GetPosition();
  // Holds the boat at the height taken by SetOriginPos, and writes the Transform only when the
  // height has drifted.
  if (pos.y != origin_pos.y) {
    pos.y = origin_pos.y;
    Self().SetPosition(pos);
  }
}

void BoatController::Update() {
  if (!onWater) {
    // Time off the water is dropped, so coming back does not release a burst of steps.
    pendingTime_ = 0.0f;
    return;
  }
  pendingTime_ += engine::Time::DeltaTime();
  while (pendingTime_ >= kStep - kStepSlack && onWater) {
    pendingTime_ -= kStep;
    StepOnce(kStep);
  }
  // The slack can let the last step overdraw by up to kStepSlack; that tiny debt is cleared here.
  if (pendingTime_ < 0.0f) pendingTime_ = 0.0f;
}

// The ranges of dec_speed and dec_speed_break start at 0.001 where the other rates start at 0:
// with a rate of 0, current_speed would never fall and SpeedDownRoutine would not end by itself.
void BoatController::Describe(engine::TypeBuilder<BoatController>& type) {
  type.Base<MountableEntity>()
      .Field("boat_model", &BoatController::boat_model)
      .Field("boat_effect_controller", &BoatController::boat_effect_controller)
      .Field("BoatUI", &BoatController::BoatUI)
      .Field("boatMoveForwardButton", &BoatController::boatMoveForwardButton)
      .Field("boatHandler", &BoatController::boatHandler)
      .Field("anchor_point", &BoatController::anchor_point)
      .Field("meshCollider", &BoatController::meshCollider)
      .Field("selfCollider", &BoatController::selfCollider)
      .Field("onWater", &BoatController::onWater)
      .Field("max_turnSmoothing", &BoatController::max_turnSmoothing)
      .Range(0.0, 1000.0)
      .Field("acc_turnSmooth", &BoatController::acc_turnSmooth)
      .Range(0.0, 1000.0)
      .Field("dec_turnSmooth", &BoatController::dec_turnSmooth)
      .Range(0.0, 1000.0)
      .Field("max_speed", &BoatController::max_speed)
      .Range(0.0, 1000.0)
      .Field("acc_speed", &BoatController::acc_speed)
      .Range(0.0, 1000.0)
      .Field("dec_speed", &BoatController::dec_speed)
      .Range(0.001, 1000.0)
      .Field("dec_speed_break", &BoatController::dec_speed_break)
      .Range(0.001, 1000.0)
      .Field("max_z_idle", &BoatController::max_z_idle)
      .Field("max_z_move", &BoatController::max_z_move)
      .Field("speed_to_zero", &BoatController::speed_to_zero)
      .Range(0.0, 1000.0);
}

}  // namespace game
