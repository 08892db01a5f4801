/*
 * Joins the AI's movement with the fall so that gravity moves the enemy once per frame.
 * MoveToDiretion applies both and raises movedThisFrame_; LocalLateUpdate reads and clears that
 * flag, runs the inherited JumpStep in fixed steps, and applies the fall itself if the flag was
 * down. The AI therefore has to move before LocalLateUpdate runs.
 */
#include "Human/Enemy/EnemyPlayerMoveBehaviour.h"

#include "EntityBase.h"
#include "Human/BasicBehaviour.h"
#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Human/Player/PlayerCharacter.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Sound/PlayerSoundPlayer.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/CharacterController.h"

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
  // The direction is already a displacement and is not scaled by time; only the fall is. With a
  // vertical velocity of -2 and a deltaTime of 0.02, the fall adds -0.04 to y.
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
  // The comparison is strict: with a maximum of 1, counts of 0 and 1 pass and 2 is refused.
  if ((entity && entity->IsStunt) || jump_count > max_jump_count) return;
  const bool inWater = entity && entity->InWater;
  max_jump_count = inWater ? 0 : 1;
  SkillBaseObjectPart* skill = entity ? entity->Entity_SBOP_Playing.Get() : nullptr;
  // A skill that may be used while moving lets the jump through without the behaviour checks
  // below.
  if (skill && skill->IsCanUseWhenMoving()) {
    JumpAction();
    return;
  }
  BasicBehaviour* manager = Manager();
  if (manager && manager->IsCurrentBehaviour(behaviourCode) && !manager->IsOverriding(nullptr)) JumpAction();
}

void EnemyPlayerMoveBehaviour::JumpAction() { JumpMotion(); }

bool EnemyPlayerMoveBehaviour::ShowsJumpAnimation() const {
  const PlayerEnemyEntityBase* enemy = enemy_playerCharacter.Get();
  return !(enemy && enemy->isDashing);
}

void EnemyPlayerMoveBehaviour::LocalLateUpdate() {
  EntityBase* entity = source_entity.Get();
  // Read and cleared before the stun check, so a move made in a stunned frame is not credited to
  // the next one.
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
    JumpStep(kStep);
  }
  if (pending_ < 0.0f) pending_ = 0.0f;
  // A frame the AI did not move in still falls: an enemy standing in range
  // off a ledge must not hang in the air.
  if (!moved) {
    BasicBehaviour* manager = Manager();
    // Grounded with upward speed is the start of a jump, not rest, so it still has to move.
    const bool resting = manager && manager->isGrounded && _verticalVelocity <= 0.0f;
    if (!resting && _verticalVelocity != 0.0f) MoveToDiretion(engine::Vector3{0, 0, 0}, frame);
    // MoveToDiretion has just raised the flag for this fall. Left up, it would pass for an AI move
    // next frame and that frame's fall would be skipped.
    movedThisFrame_ = false;
  }
}

PlayerSoundPlayer* EnemyPlayerMoveBehaviour::SoundPlayer() const {
  const PlayerEnemyEntityBase* enemy = enemy_playerCharacter.Get();
  if (!enemy) enemy = dynamic_cast<const PlayerEnemyEntityBase*>(source_entity.Get());
  const PlayerCharacter* player = enemy ? enemy->player.Get() : nullptr;
  return player ? player->player_sound_player.Get() : nullptr;
}

}  // namespace game
