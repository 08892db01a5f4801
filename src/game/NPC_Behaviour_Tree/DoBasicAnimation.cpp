/*
 * Maps the chosen action to a Speed value and succeeds in the same tick, without waiting for any
 * animation to play.
 */
#include "NPC_Behaviour_Tree/DoBasicAnimation.h"

#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"

namespace game {

engine::TaskStatus DoBasicAnimation::OnUpdate() {
  EntityBase* self = TreeTaskHelpers::SelfOrOwner(entity, *this);
  // An action that is neither Idle nor Run falls through both tests, and the task still succeeds.
  if (action_to_do == ActionType::Idle) TreeTaskHelpers::SetSpeed(self, TreeTaskHelpers::kSpeedStand);
  if (action_to_do == ActionType::Run) TreeTaskHelpers::SetSpeed(self, TreeTaskHelpers::kSpeedRun);
  return engine::TaskStatus::Success;
}

void DoBasicAnimation::Register(engine::TaskRegistry& registry) {
  registry.Register<DoBasicAnimation>("DoBasicAnimation")
      .Field("action_to_do", &DoBasicAnimation::action_to_do)
      .Field("entity", &DoBasicAnimation::entity);
}

}  // namespace game
