#include "Human/Enemy/EnemyPlayerMoveBehaviour.h"

#include "EntityBase.h"
#include "Human/BasicBehaviour.h"
#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Human/Player/PlayerCharacter.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Sound/PlayerSoundPlayer.h"
#include "_Global/GlobalAnimIDs.h"
#include "_Global/GlobalVariables.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace game {
namespace {

// So that a 1/30 s frame always makes exactly two steps.
constexpr float kStepSlack = 1e-5f;

}  // namespace

void EnemyPlayerMoveBehaviour::Describe(engine::TypeBuilder<EnemyPlayerMoveBehaviour>& type) {
  type.Base<MoveBehaviour>().Field("enemy_playerCharacter", &EnemyPlayerMoveBehaviour::enemy_playerCharacter);
}

void EnemyPlayerMoveBehaviour::MoveToDiretion(const engine::Vector3& direction, float deltaTime) {
  gravityVectorDown.y = _verticalVelocity;
  EntityBase* entity = source_entity.Get();
  engine::CharacterController* controller = entity ? entity->characterController.Get() : nullptr;
  if (!controller) controller = GetGameObject().GetComponent<engine::CharacterController>();
  const engine::Vector3 motion = direction + gravityVectorDown * deltaTime;
  if (controller) {
    controller->Move(motion);
  } else {
    GetTransform().SetPosition(GetTransform().GetPosition() + motion);
  }
  movedThisFrame_ = true;
}

void EnemyPlayerMoveBehaviour::EnemyPlayerJump() {
  EntityBase* entity = source_entity.Get();
  if ((entity && entity->IsStunt) || jump_count > max_jump_count) return;
  const bool inWater = entity && entity->InWater;
  max_jump_count = inWater ? 0 : 1;
  SkillBaseObjectPart* skill = entity ? entity->Entity_SBOP_Playing.Get() : nullptr;
  if (skill && skill->IsCanUseWhenMoving()) {
    JumpAction();
    return;
  }
  BasicBehaviour* manager = Manager();
  if (manager && manager->IsCurrentBehaviour(behaviourCode) && !manager->IsOverriding(nullptr)) JumpAction();
}

void EnemyPlayerMoveBehaviour::JumpAction() {
  EntityBase* entity = source_entity.Get();
  BasicBehaviour* manager = Manager();
  engine::Animator* animator = manager ? manager->animator.Get() : nullptr;
  PlayerSoundPlayer* sounds = Sounds();
  if (jump_count <= 0) {
    if (sounds) sounds->PlayRandJump(SoundAt());
  } else {
    if (animator) animator->CrossFadeInFixedTime("double_jump", 0.1f);
    if (sounds) sounds->PlayRandDoubleJump(SoundAt());
  }
  jump_count += 1;
  if (entity && entity->InWater) {
    entity->InWater = false;
    if (animator) animator->SetBool(GlobalAnimIDs::GetParamIDInWater, false);
    if (sounds) sounds->PlayRandJumpOutWater(SoundAt());
  }
  if (SkillBaseObjectPart* skill = entity ? entity->Entity_SBOP_Playing.Get() : nullptr) {
    skill->CancelAnimation();
    if (jump_count == 1 && animator) animator->CrossFadeInFixedTime("jump_start", 0.15f);
  }
  _verticalVelocity = std::sqrt(jumpHeight * -2.0f * GlobalVariables::Default_Gravity);
  const PlayerEnemyEntityBase* enemy = enemy_playerCharacter.Get();
  if (animator && !(enemy && enemy->isDashing)) animator->SetBool(GlobalAnimIDs::GetParamIDJump, true);
  if (manager) {
    manager->LockTempBehaviour(behaviourCode);
    manager->ChangeFriction(0.0f);
  }
}

void EnemyPlayerMoveBehaviour::LocalLateUpdate() {
  EntityBase* entity = source_entity.Get();
  const bool moved = movedThisFrame_;
  movedThisFrame_ = false;
  if (entity && entity->IsStunt) {
    pending_ = 0.0f;
    return;
  }
  const float frame = GlobalVariables::deltaTime;
  pending_ += frame;
  while (pending_ >= kStep - kStepSlack) {
    pending_ -= kStep;
    GravityStep(kStep);
  }
  if (pending_ < 0.0f) pending_ = 0.0f;
  // A frame the AI did not move in still falls: an enemy standing in range
  // off a ledge must not hang in the air.
  if (!moved) {
    BasicBehaviour* manager = Manager();
    const bool resting = manager && manager->isGrounded && _verticalVelocity <= 0.0f;
    if (!resting && _verticalVelocity != 0.0f) MoveToDiretion(engine::Vector3{0, 0, 0}, frame);
    movedThisFrame_ = false;
  }
}

void EnemyPlayerMoveBehaviour::GravityStep(float dt) {
  EntityBase* entity = source_entity.Get();
  BasicBehaviour* manager = Manager();
  temp_inGround = manager && manager->isGrounded;
  temp_inWater = entity && entity->InWater;
  const bool moving = manager && manager->IsMoving();
  if (temp_inWater && !moving) {
    if (water_idle && !is_water_idle_actived) water_idle->SetActive(true);
    is_water_idle_actived = true;
  } else {
    if (is_water_idle_actived) {
      if (water_idle) water_idle->SetActive(false);
      is_water_idle_actived = false;
    }
    isLoopingWater = false;
    if (temp_inWater && moving && !splash_.IsRunning()) {
      isLoopingWater = true;
      splash_ = StartCoroutine(Splash());
    }
  }
  if (temp_inGround || temp_inWater) {
    if (_fallTimeoutDelta >= FallTimeout) return;
    Land(temp_inGround, temp_inWater);
  } else {
    if (jump_count == 0) jump_count = 1;
    if (_fallTimeoutDelta >= 0.0f) _fallTimeoutDelta -= dt;
  }
  if (_verticalVelocity < _terminalVelocity) _verticalVelocity += isAntiGravity ? Anti_Gravity : Gravity * dt;
}

void EnemyPlayerMoveBehaviour::Land(bool onGround, bool inWater) {
  EntityBase* entity = source_entity.Get();
  BasicBehaviour* manager = Manager();
  _fallTimeoutDelta = FallTimeout;
  if (_verticalVelocity < 0.0f) _verticalVelocity = isAntiGravity ? 0.0f : -2.0f;
  SkillBaseObjectPart* skill = entity ? entity->Entity_SBOP_Playing.Get() : nullptr;
  if (skill && skill->IsJustCancelAnim()) skill->AfterCancelAnimation();
  if (jump_count > 0) {
    PlayerSoundPlayer* sounds = Sounds();
    const engine::Vector3 at = GetTransform().GetLocalPosition();
    if (onGround && !inWater) {
      if (dust_particle) {
        dust_particle->GetTransform().SetPosition(at);
        dust_particle->Play();
      }
      // No ground kinds under an enemy: it always lands on dirt.
      if (sounds) sounds->PlayRandLandDirt(SoundAt());
    } else if (inWater) {
      if (water_dust_particle) {
        water_dust_particle->GetTransform().SetPosition(at);
        water_dust_particle->Play();
      }
      if (sounds) sounds->PlayRandJumpInWater(SoundAt());
    }
  }
  jump_count = 0;
  if (onGround && manager) manager->ChangeFriction(kGroundFriction);
  if (manager && manager->animator) manager->animator->SetBool(GlobalAnimIDs::GetParamIDJump, false);
  if (manager) manager->UnlockTempBehaviour(behaviourCode);
}

engine::Routine EnemyPlayerMoveBehaviour::Splash() {
  while (isLoopingWater) {
    engine::ParticleSystem* splash = isLeftWater ? water_right.Get() : water_left.Get();
    engine::Transform* at = isLeftWater ? offset_right.Get() : offset_left.Get();
    if (splash) {
      if (at) splash->GetTransform().SetPosition(at->GetPosition());
      splash->Play();
    }
    isLeftWater = !isLeftWater;
    co_await WFS_splash_;
  }
  splash_ = {};
}

PlayerSoundPlayer* EnemyPlayerMoveBehaviour::Sounds() const {
  const PlayerEnemyEntityBase* enemy = enemy_playerCharacter.Get();
  if (!enemy) enemy = dynamic_cast<const PlayerEnemyEntityBase*>(source_entity.Get());
  const PlayerCharacter* player = enemy ? enemy->player.Get() : nullptr;
  return player ? player->player_sound_player.Get() : nullptr;
}

engine::Vector3 EnemyPlayerMoveBehaviour::SoundAt() const { return GetTransform().GetPosition(); }

}  // namespace game
