#pragma once
// Action: a fixed marker line in the log, for following a tree by eye.

#include "engine/ai/Action.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class DebugLog : public engine::Action {
 public:
  static constexpr const char* kMarker = "AZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ";
  static void Register(engine::TaskRegistry& registry);
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
