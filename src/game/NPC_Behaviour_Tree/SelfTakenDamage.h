#pragma once
// Condition: has the entity just been hurt? A fresh hit hands its source to
// returnedSourceDamage and starts a reaction, which keeps succeeding until
// the tree sets IsDoneRunningSelfTakenDamage.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Conditional.h"
#include "engine/ai/Shared.h"
#include "engine/math/Vector3.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class SelfTakenDamage : public engine::Conditional {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedEntityBase selfEntity;
  SharedEntityBase returnedSourceDamage;
  engine::SharedBool IsDoneRunningSelfTakenDamage{true};
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
