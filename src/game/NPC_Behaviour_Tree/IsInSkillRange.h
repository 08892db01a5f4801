#pragma once
// Condition: is the target within the range of the next skill? Distance
// counts all three axes; exactly at the range is within it.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Conditional.h"
#include "engine/ai/Shared.h"
#include "engine/math/Vector3.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class IsInSkillRange : public engine::Conditional {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedEntityBase selfEntity;
  SharedEntityBase target_entity;
  SharedSkillObjectPart returnNextSBOP;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
