#pragma once
// Action: moves the entity's controller along its forward direction by
// `speed` per second of the cached frame time.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"
#include "engine/ai/Shared.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class MoveForward : public engine::Action {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedEntityBase m_SelfEntity;
  engine::SharedFloat speed{0.0f};
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
