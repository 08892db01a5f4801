/*
 * Turns stick input, jumps and gravity into character motion, in fixed steps that do not depend on
 * the frame rate. LocalLateUpdate banks the frame's time and spends it in StepOnce: ground check,
 * MovementStep, then JumpStep. _verticalVelocity links them: JumpMotion sets it, JumpStep adds
 * gravity and MovementStep applies it through MoveController, so what JumpStep changes moves the
 * character one step later. TurningStep sets the targetDirection that MovementStep follows.
 * MoveBehaviorStart has to run first, as it subscribes to the manager and sets the starting
 * values.
 */
#include "Human/MoveBehaviour.h"

#include "Boat/MountableEntity.h"
#include "Camera/SelectAndLockTarget.h"
#include "EntityBase.h"
#include "Human/BasicBehaviour.h"
#include "Human/CharacterControllerScriptBase.h"
#include "Human/Player/PlayerCharacter.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Sound/PlayerLandTypeDetector.h"
#include "Sound/PlayerSoundPlayer.h"
#include "_Global/GlobalAnimIDs.h"
#include "_Global/GlobalVariables.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace game {
namespace {

// Tolerance for the step accumulator, so a 1/30 s frame always makes exactly two steps.
constexpr float kStepSlack = 1e-5f;

float YawOf(const engine::Vector3& direction) { return engine::Quaternion::LookRotation(direction).EulerAngles().y; }

// Signed smallest turn from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to) {
  // fmod keeps the sign of its first argument and stays within one turn, so a single correction is
  // enough. From 350 to 10 the difference is -340, which becomes a turn of +20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace

void MoveBehaviour::MoveBehaviorStart() {
  // The code must be set before RegisterDefaultBehaviour below, which is given it.
  behaviourCode = kMove;
  if (source_entity) animatorController = source_entity->animatorController;
  BasicBehaviour* manager = Manager();
  if (manager && manager->animator) manager->animator->SetBool(GlobalAnimIDs::GetParamIDGrounded, true);
  // With FallTimeout above zero, this makes the first step on the ground run Landing, which sets
  // up friction and animation. The zero jump_count keeps that landing free of sound and dust.
  _fallTimeoutDelta = 0.0f;
  jump_count = 0;
  Gravity = GlobalVariables::Default_Gravity;
  Anti_Gravity = -0.01f;
  pendingTime_ = 0.0f;
  if (manager) {
    AddToBehaviorList();
    manager->RegisterDefaultBehaviour(behaviourCode);
    characterTransform = manager->characterControllerTransform;
  }
  playerCharacter = GetGameObject().GetComponent<PlayerCharacter>();
  landTypeDetector = GetGameObject().GetComponent<PlayerLandTypeDetector>();
  if (!characterTransform) characterTransform = &GetTransform();
}

bool MoveBehaviour::IsStunned() const { return source_entity && source_entity->IsStunt; }

void MoveBehaviour::LocalLateUpdate() {
  // Comes before the early returns, so the crowd focus also follows a player who is stunned, held
  // or riding.
  if (IsPlayer) FocusCrowdOnPlayer();
  if (!IsCanMove || IsStunned()) {
    // Time spent unable to move is dropped; if it were kept, it would be played back as a burst of
    // steps on release.
    pendingTime_ = 0.0f;
    return;
  }
  // A rider is carried by its mount instead of walking.
  if (MountableEntity* mount = playerCharacter ? playerCharacter->mouting_entity.Get() : nullptr) {
    pendingTime_ = 0.0f;
    mount->MountLateUpdate();
    return;
  }
  BasicBehaviour* manager = Manager();
  const float h = manager ? manager->h : 0.0f;
  const float v = manager ? manager->v : 0.0f;
  pendingTime_ += engine::Time::DeltaTime();
  // With a step of 1/60 s, a 0.04 s frame makes two steps and carries about 0.0067 s over to the
  // next frame. The input was read once above, so all steps of a frame share it.
  while (pendingTime_ >= kStep - kStepSlack) {
    pendingTime_ -= kStep;
    StepOnce(h, v);
    // A step may take the character's movement away (death, stun, a skill's hold).
    if (!IsCanMove || IsStunned()) {
      pendingTime_ = 0.0f;
      break;
    }
  }
  // The slack can let a step run slightly early and leave a tiny negative rest, which is cleared
  // here.
  if (pendingTime_ < 0.0f) pendingTime_ = 0.0f;
}

void MoveBehaviour::FocusCrowdOnPlayer() const {
  // Enemies around the player steer round each other with full care; the
  // crowd spends less on those too far away to be seen.
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  if (auto* navigation = world->GetSystem<engine::NavigationSystem>())
    navigation->SetFocusPoint(GetTransform().GetPosition(), kCrowdFocusRadius);
}

void MoveBehaviour::StepOnce(float h, float v) {
  // The ground state has to be fresh before JumpStep reads it to choose between landing and
  // falling.
  if (BasicBehaviour* manager = Manager()) manager->GroundCheck();
  MovementStep(h, v, kStep);
  JumpStep(kStep);
}

void MoveBehaviour::MovementStep(float h, float v, float dt) {
  // The timer also runs while standing still, so after a long enough pause the first moving step
  // sounds at once.
  current_time_sound += dt;
  BasicBehaviour* manager = Manager();
  engine::Animator* animator = manager ? manager->animator.Get() : nullptr;
  SkillBaseObjectPart* skill = source_entity ? source_entity->Entity_SBOP_Playing.Get() : nullptr;
  const bool skillLetsMove = !skill || skill->IsCanUseWhenMoving();
  if (std::fabs(h) > 0.001f || std::fabs(v) > 0.001f) {
    speed = runSpeed;
    if (skill) skill->CancelDelayAnimation();
    if (animator) animator->SetFloat(GlobalAnimIDs::GetParamIDSpeed, speed);
    if (current_time_sound > time_between_sound) {
      current_time_sound = 0.0f;
      PlayFootstep();
    }
  } else if (skillLetsMove) {
    speed = 0.0f;
    if (animator) animator->SetFloat(GlobalAnimIDs::GetParamIDSpeed, 0.0f);
  }
  // Held straight ahead the character keeps its course, which needs a course:
  // from a standing start (no direction yet) it takes one, or it would not move.
  const bool straightAhead = h > -0.12f && h < 0.12f && v > 0.88f && v < 1.12f;
  const bool keepCourse = straightAhead && targetDirection.SqrMagnitude() > 0.0f;
  // The skill pointer is read only when skillLetsMove is false, and that implies a skill is
  // playing.
  if ((skillLetsMove || skill->IsCanRotateWhenSkill()) && !keepCourse) TurningStep(h, v);
  // A skill that holds the character stops vertical motion too, since MoveController is not
  // reached.
  if (!skillLetsMove) return;
  gravityVectorDown = {0.0f, _verticalVelocity, 0.0f};
  if (isCanCharacterControllerMove) {
    // The direction is normalized, so a half-tilted stick runs at the same speed as a full one.
    const engine::Vector3 horizontal =
        targetDirection.SqrMagnitude() > 0.0f ? targetDirection.Normalized() * (speed * dt) : engine::Vector3::zero;
    MoveController(horizontal + gravityVectorDown * dt);
  } else if (skip_count > 3) {
    // Once the flag is cleared with skip_count at 0, four steps count up to 4, the fifth restores
    // the flag without moving, and the sixth moves again.
    skip_count = 0;
    isCanCharacterControllerMove = true;
  } else {
    ++skip_count;
  }
}

void MoveBehaviour::MoveController(const engine::Vector3& motion) {
  engine::CharacterController* controller = source_entity ? source_entity->characterController.Get() : nullptr;
  if (!controller) controller = GetGameObject().GetComponent<engine::CharacterController>();
  if (!controller) return;
  // Cleared before Move, because OnControllerColliderHit sets it when a wall is hit. touchingWall_
  // holds the result of the move before, and comparing the two shows when a wall has been left.
  touchedWall_ = false;
  controller->Move(motion);
  BasicBehaviour* manager = Manager();
  if (!manager) return;
  // A wall takes the friction away so the capsule slides down it instead of
  // sticking; friction comes back once the wall is no longer touched.
  if (touchedWall_ && manager->IsCurrentBehaviour(kMove) && manager->lastFriction != 0.0f) {
    manager->ChangeFriction(0.0f);
  } else if (touchingWall_ && !touchedWall_ && manager->lastFriction < kGroundFriction) {
    manager->ChangeFriction(kGroundFriction);
  }
  touchingWall_ = touchedWall_;
}

void MoveBehaviour::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  // A normal with y at or below 0.1 belongs to a surface about 84 degrees or steeper, or to an
  // overhang. One such hit marks the whole move.
  if (!touchedWall_ && hit.normal.y <= 0.1f) touchedWall_ = true;
}

void MoveBehaviour::TurningStep(float h, float v) {
  BasicBehaviour* manager = Manager();
  soft_lock_target = {};
  if (playerCharacter && playerCharacter->virtual_cameras) {
    soft_lock_target = playerCharacter->virtual_cameras->soft_targeted_entity;
  }
  if (EntityBase* target = soft_lock_target.Get()) {
    target_entity_targetDirection =
        (target->GetTransform().GetPosition() - GetTransform().GetLocalPosition()).Normalized();
  }
  engine::Vector3 camForward = engine::Vector3::forward;
  if (engine::Transform* cam = GlobalVariables::mainCameraTransform.Get()) camForward = cam->Forward();
  // Flattening the camera's direction keeps a tilted view from driving the character into or off
  // the ground.
  camForward.y = 0.0f;
  forward = camForward.SqrMagnitude() > 0.0f ? camForward.Normalized() : engine::Vector3::forward;
  // A quarter turn of forward about the vertical axis: forward (0, 0, 1) gives right (1, 0, 0).
  right = {forward.z, 0.0f, -forward.x};
  targetDirection = forward * v + right * h;
  const bool moved = manager ? manager->h != 0.0f || manager->v != 0.0f : h != 0.0f || v != 0.0f;
  if (moved && targetDirection.SqrMagnitude() > 0.0f) {
    // With a soft lock the body faces the target while targetDirection still follows the stick, so
    // the character can strafe or back away.
    RotateToDirection(soft_lock_target ? target_entity_targetDirection : targetDirection);
  }
  if (manager && std::fabs(h) <= 0.9f && std::fabs(v) <= 0.9f) manager->Repositioning();
}

void MoveBehaviour::RotateToDirection(const engine::Vector3& target) {
  engine::Transform* t = characterTransform ? characterTransform.Get() : &GetTransform();
  const float targetYaw = YawOf(target);
  const float current = t->GetLocalEulerAngles().y;
  const float delta = DeltaAngle(current, targetYaw);
  BasicBehaviour* manager = Manager();
  const float limit = manager ? manager->turnSmoothing : 0.5f;
  // The turn is limited to turnSmoothing degrees a step. From yaw 350 towards 10 with a limit of
  // 5, delta is 20 and the new yaw is 355; once the rest is below the limit, it snaps to the
  // target and cannot swing past it.
  const float yaw =
      std::fabs(delta) < limit ? targetYaw : engine::Mathf::Wrap360(current + (delta > 0.0f ? limit : -limit));
  t->SetLocalEulerAngles({localRotCharacter.x, yaw, localRotCharacter.z});
  localRotCharacter.y = yaw;
  if (manager) manager->SetLastDirection(target);
}

void MoveBehaviour::InstantRotateToDirection(const engine::Vector3& target) {
  engine::Transform* t = characterTransform ? characterTransform.Get() : &GetTransform();
  // A zero vector has no heading, so yaw 0 is used for it.
  const float yaw = target.SqrMagnitude() > 0.0f ? YawOf(target) : 0.0f;
  t->SetLocalEulerAngles({localRotCharacter.x, yaw, localRotCharacter.z});
  localRotCharacter.y = yaw;
  if (BasicBehaviour* manager = Manager()) manager->SetLastDirection(target);
}

void MoveBehaviour::Jump() {
  // The limit is compared with the jumps already made, so a maximum of 1 still permits a second
  // jump in the air, while the 0 set for a jump out of water rules one out.
  if (IsStunned() || max_jump_count < jump_count) return;
  // The jump button leaves the mount instead of jumping.
  if (MountableEntity* mount = playerCharacter ? playerCharacter->mouting_entity.Get() : nullptr) {
    mount->UnmountObject(*playerCharacter);
    return;
  }
  max_jump_count = source_entity && source_entity->InWater ? 0 : 1;
  BasicBehaviour* manager = Manager();
  SkillBaseObjectPart* skill = source_entity ? source_entity->Entity_SBOP_Playing.Get() : nullptr;
  // A skill that can be used while moving permits the jump whichever behaviour is in control.
  // Otherwise movement must be the current behaviour with no override active.
  if (!(skill && skill->IsCanUseWhenMoving())) {
    if (!manager || !manager->IsCurrentBehaviour(kMove) || manager->IsOverriding(nullptr)) return;
  }
  JumpMotion();
}

void MoveBehaviour::JumpMotion() {
  EntityBase* entity = source_entity.Get();
  BasicBehaviour* manager = Manager();
  engine::Animator* animator = manager ? manager->animator.Get() : nullptr;
  PlayerSoundPlayer* sounds = SoundPlayer();
  if (jump_count <= 0) {
    if (sounds) sounds->PlayRandJump(SoundPosition());
  } else {
    if (animator) animator->CrossFadeInFixedTime("double_jump", 0.1f);
    if (sounds) sounds->PlayRandDoubleJump(SoundPosition());
  }
  // Raised after the choice of sound, which needs the old count, and before the skill check below,
  // where 1 means a first jump.
  jump_count += 1;
  if (entity && entity->InWater) {
    entity->InWater = false;
    if (animator) animator->SetBool(GlobalAnimIDs::GetParamIDInWater, false);
    if (sounds) sounds->PlayRandJumpOutWater(SoundPosition());
  }
  if (SkillBaseObjectPart* skill = entity ? entity->Entity_SBOP_Playing.Get() : nullptr) {
    skill->CancelAnimation();
    if (jump_count == 1 && animator) animator->CrossFadeInFixedTime("jump_start", 0.15f);
  }
  // This is the launch speed that just reaches jumpHeight: height 5 under gravity -10 gives 10. It
  // needs a negative Default_Gravity, and it does not read Gravity, which RemoveGravity may have
  // set to zero.
  _verticalVelocity = std::sqrt(jumpHeight * -2.0f * GlobalVariables::Default_Gravity);
  if (animator && ShowsJumpAnimation()) animator->SetBool(GlobalAnimIDs::GetParamIDJump, true);
  if (manager) {
    // Landing releases this lock with the same JumpLockCode, so both calls must keep using it or
    // the lock would outlast the jump.
    manager->LockTempBehaviour(JumpLockCode());
    manager->ChangeFriction(0.0f);
  }
}

void MoveBehaviour::RemoveGravity() {
  // Stops a rise or fall in progress as well; clearing the gravity values alone would let the
  // character drift on at its last speed.
  _verticalVelocity = 0.0f;
  Gravity = 0.0f;
  Anti_Gravity = 0.0f;
}

void MoveBehaviour::ResetGravity() {
  // The vertical speed is left alone, so a character held in the air starts to fall from rest.
  Gravity = GlobalVariables::Default_Gravity;
  Anti_Gravity = -0.01f;
}

void MoveBehaviour::JumpStep(float dt) {
  BasicBehaviour* manager = Manager();
  temp_inGround = manager && manager->isGrounded;
  temp_inWater = source_entity && source_entity->InWater;
  const bool stickMoved = manager && manager->IsMoving();
  // is_water_idle_actived remembers the state, so the effect is switched only when it changes.
  if (temp_inWater && !stickMoved) {
    if (water_idle && !is_water_idle_actived) water_idle->SetActive(true);
    is_water_idle_actived = true;
  } else {
    if (is_water_idle_actived) {
      if (water_idle) water_idle->SetActive(false);
      is_water_idle_actived = false;
    }
    isLoopingWater = false;
    if (temp_inWater && stickMoved && !splashRoutine.IsRunning()) {
      // Must be set before the routine starts, because the routine tests it first and ends if it
      // is false.
      isLoopingWater = true;
      splashRoutine = StartCoroutine(SplashRoutine());
    }
  }
  if (temp_inGround || temp_inWater) {
    // Already landed, so neither Landing nor gravity runs again. This keeps downward speed from
    // building up on the ground, and keeps a jump's upward speed intact in the step before the
    // character leaves the ground.
    if (_fallTimeoutDelta >= FallTimeout) return;
    Landing();
  } else {
    // Walking off an edge counts as the first jump, so a jump made while falling is the double
    // jump, and landing plays its effects.
    if (jump_count == 0) jump_count = 1;
    if (_fallTimeoutDelta >= 0.0f) _fallTimeoutDelta -= dt;
  }
  // Gravity is an acceleration scaled by the step time, while Anti_Gravity is added whole in each
  // step.
  if (_verticalVelocity < _terminalVelocity) _verticalVelocity += isAntiGravity ? Anti_Gravity : Gravity * dt;
}

void MoveBehaviour::Landing() {
  BasicBehaviour* manager = Manager();
  // Marks the landing as done. Time in the air lowers the value again, which lets the next
  // touchdown through.
  _fallTimeoutDelta = FallTimeout;
  // A small downward speed keeps the character pressed to the ground: a fall at -12 becomes -2.
  // Upward speed is left as it is.
  if (_verticalVelocity < 0.0f) _verticalVelocity = isAntiGravity ? 0.0f : -2.0f;
  SkillBaseObjectPart* skill = source_entity ? source_entity->Entity_SBOP_Playing.Get() : nullptr;
  if (skill && skill->IsJustCancelAnim()) skill->AfterCancelAnimation();
  // Must be tested before jump_count is reset below. Water takes precedence over ground, so
  // landing in shallow water splashes and raises no dust.
  if (jump_count > 0) {
    PlayerSoundPlayer* sounds = SoundPlayer();
    const engine::Vector3 at = GetTransform().GetLocalPosition();
    if (temp_inGround && !temp_inWater) {
      if (dust_particle) {
        dust_particle->GetTransform().SetPosition(at);
        dust_particle->Play();
      }
      const LandType land = LandingGround();
      if (sounds && land == LandType::Grass) sounds->PlayRandLandGrass(SoundPosition());
      if (sounds && land == LandType::Dirt) sounds->PlayRandLandDirt(SoundPosition());
    } else if (temp_inWater) {
      if (water_dust_particle) {
        water_dust_particle->GetTransform().SetPosition(at);
        water_dust_particle->Play();
      }
      if (sounds) sounds->PlayRandJumpInWater(SoundPosition());
    }
  }
  jump_count = 0;
  if (temp_inGround && manager) manager->ChangeFriction(kGroundFriction);
  if (manager && manager->animator) manager->animator->SetBool(GlobalAnimIDs::GetParamIDJump, false);
  if (manager) manager->UnlockTempBehaviour(JumpLockCode());
}

engine::Routine MoveBehaviour::SplashRoutine() {
  while (true) {
    if (!isLoopingWater) {
      splashRoutine = {};
      co_return;
    }
    engine::ParticleSystem* splash = isLeftWater ? water_right.Get() : water_left.Get();
    engine::Transform* offset = isLeftWater ? offset_right.Get() : offset_left.Get();
    if (splash) {
      if (offset) splash->GetTransform().SetPosition(offset->GetPosition());
      splash->Play();
    }
    // Kept in a member and not in the routine, so the sides go on alternating after a restart.
    isLeftWater = !isLeftWater;
    co_await WFS_Splash;
  }
}

PlayerSoundPlayer* MoveBehaviour::SoundPlayer() const {
  PlayerCharacter* player = playerCharacter.Get();
  // Gives null for a character that is not the player, which is why callers test it and others
  // stay silent.
  return player && player->IsPlayer ? player->player_sound_player.Get() : nullptr;
}

LandType MoveBehaviour::LandTypeUnder() const {
  const PlayerLandTypeDetector* detector = landTypeDetector.Get();
  return detector ? detector->selfLandType : LandType::None;
}

engine::Vector3 MoveBehaviour::SoundPosition() const { return GetTransform().GetPosition(); }

void MoveBehaviour::PlayFootstep() {
  PlayerSoundPlayer* sounds = SoundPlayer();
  if (!sounds) return;
  // Water is tested first, so wading over sand or wood sounds like water. With no detector the
  // land type is None and the step is silent.
  if (source_entity && source_entity->InWater) {
    sounds->PlayRandFootstepWater(SoundPosition());
    return;
  }
  switch (LandTypeUnder()) {
    case LandType::Wood:
      sounds->PlayRandFootstepLandWood(SoundPosition());
      break;
    case LandType::Grass:
      sounds->PlayRandFootstepLandGrass(SoundPosition());
      break;
    case LandType::Dirt:
      sounds->PlayRandFootstepLandDirt(SoundPosition());
      break;
    case LandType::None:
      break;
  }
}

// References such as playerCharacter and characterTransform are not listed, because
// MoveBehaviorStart finds them. Each Range limits the field named just before it, so the two must
// be moved together.
void MoveBehaviour::Describe(engine::TypeBuilder<MoveBehaviour>& type) {
  type.Field("water_idle", &MoveBehaviour::water_idle)
      .Field("water_left", &MoveBehaviour::water_left)
      .Field("water_right", &MoveBehaviour::water_right)
      .Field("dust_particle", &MoveBehaviour::dust_particle)
      .Field("water_dust_particle", &MoveBehaviour::water_dust_particle)
      .Field("source_entity", &MoveBehaviour::source_entity)
      .Field("IsPlayer", &MoveBehaviour::IsPlayer)
      .Field("runSpeed", &MoveBehaviour::runSpeed)
      .Range(0.0, 100.0)
      .Field("jumpHeight", &MoveBehaviour::jumpHeight)
      .Range(0.0, 100.0)
      .Field("offset_left", &MoveBehaviour::offset_left)
      .Field("offset_right", &MoveBehaviour::offset_right)
      .Field("time_between_sound", &MoveBehaviour::time_between_sound)
      .Range(0.0, 60.0);
}

}  // namespace game
