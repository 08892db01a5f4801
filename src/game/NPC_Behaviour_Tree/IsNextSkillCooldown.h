#pragma once
// Condition: is the next skill ready (its last use gone through and its
// cooldown run out)?

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Conditional.h"
#include "engine/ai/Shared.h"
#include "engine/math/Vector3.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class IsNextSkillCooldown : public engine::Conditional {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedSkillObjectPart returnNextSBOP;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
