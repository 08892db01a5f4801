#pragma once
// Action: copies one entity value into an entity variable, an empty value
// included (valueCanBeNull is read by nobody).

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"
#include "engine/ai/Shared.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class SetSharedEntity : public engine::Action {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedEntityBase targetValue;
  SharedEntityBase targetVariable;
  engine::SharedBool valueCanBeNull{false};
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
