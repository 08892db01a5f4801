/*
 * Passes each tick on to the enemy's own MoveAroundPlayer, with the owner standing in when no
 * enemy is set.
 */
#include "NPC_Behaviour_Tree/MoveAroundPlayer.h"

#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"

namespace game {

engine::TaskStatus MoveAroundPlayer::OnUpdate() {
  PlayerEnemyEntityBase* self = m_selfEntity.Value().Get();
  if (!self) self = dynamic_cast<PlayerEnemyEntityBase*>(TreeTaskHelpers::OwnerEntity(*this));
  if (!self) return engine::TaskStatus::Failure;
  self->MoveAroundPlayer();
  // Success follows one step, not a finished circle, so the tree has to run the task again to keep
  // the enemy moving.
  return engine::TaskStatus::Success;
}

void MoveAroundPlayer::Register(engine::TaskRegistry& registry) {
  registry.Register<MoveAroundPlayer>("MoveAroundPlayer").Field("m_selfEntity", &MoveAroundPlayer::m_selfEntity);
}

}  // namespace game
