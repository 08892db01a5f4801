#pragma once
// Action: lets the entity fall under its own gravity, with its navigation
// agent off, until its controller is grounded; then the agent is back on.
// The fall velocity carries over from one run to the next.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"
#include "engine/math/Vector3.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class DropToGround : public engine::Action {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedEntityBase m_SelfEntity;
  float gravity = -9.81f;
  engine::Vector3 velocity{0, 0, 0};
  void OnStart() override;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
