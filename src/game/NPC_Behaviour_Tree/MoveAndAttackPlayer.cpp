/*
 * Hands each tick to the enemy's own AttackPlayer and translates its yes or no into success or
 * running.
 */
#include "NPC_Behaviour_Tree/MoveAndAttackPlayer.h"

#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"

namespace game {

engine::TaskStatus MoveAndAttackPlayer::OnUpdate() {
  PlayerEnemyEntityBase* self = m_selfEntity.Value().Get();
  // An unset variable falls back to the owner; if that is of another type, the cast gives null and
  // the task fails.
  if (!self) self = dynamic_cast<PlayerEnemyEntityBase*>(TreeTaskHelpers::OwnerEntity(*this));
  if (!self) return engine::TaskStatus::Failure;
  return self->AttackPlayer() ? engine::TaskStatus::Success : engine::TaskStatus::Running;
}

void MoveAndAttackPlayer::Register(engine::TaskRegistry& registry) {
  registry.Register<MoveAndAttackPlayer>("MoveAndAttackPlayer")
      .Field("m_selfEntity", &MoveAndAttackPlayer::m_selfEntity);
}

}  // namespace game
