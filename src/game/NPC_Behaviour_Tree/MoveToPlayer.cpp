/*
 * Passes each tick on to the enemy's own MoveToPlayer, with the owner standing in when no enemy is
 * set.
 */
#include "NPC_Behaviour_Tree/MoveToPlayer.h"

#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"

namespace game {

engine::TaskStatus MoveToPlayer::OnUpdate() {
  PlayerEnemyEntityBase* self = m_selfEntity.Value().Get();
  if (!self) self = dynamic_cast<PlayerEnemyEntityBase*>(TreeTaskHelpers::OwnerEntity(*this));
  if (!self) return engine::TaskStatus::Failure;
  self->MoveToPlayer();
  // Reports that a step was asked for, not that the player has been reached; arrival needs its own
  // check.
  return engine::TaskStatus::Success;
}

void MoveToPlayer::Register(engine::TaskRegistry& registry) {
  registry.Register<MoveToPlayer>("MoveToPlayer").Field("m_selfEntity", &MoveToPlayer::m_selfEntity);
}

}  // namespace game
