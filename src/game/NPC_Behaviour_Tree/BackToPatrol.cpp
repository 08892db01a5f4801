/*
 * Clears the enemy's targeting flag and sends it back to patrol within a single update. If no
 * EnemyBase is found, nothing is changed and the task still reports Success.
 */
#include "NPC_Behaviour_Tree/BackToPatrol.h"

#include "Human/Enemy/EnemyBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"

namespace game {

engine::TaskStatus BackToPatrol::OnUpdate() {
  if (auto* enemy = dynamic_cast<EnemyBase*>(TreeTaskHelpers::SelfOrOwner(m_SelfEntity, *this))) {
    enemy->IsTargetingPlayer = false;
    enemy->BackToPatrol(*enemy);
  }
  return engine::TaskStatus::Success;
}

void BackToPatrol::Register(engine::TaskRegistry& registry) {
  registry.Register<BackToPatrol>("BackToPatrol").Field("m_SelfEntity", &BackToPatrol::m_SelfEntity);
}

}  // namespace game
