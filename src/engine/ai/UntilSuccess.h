#pragma once
// Runs its child again (one run per tick) until it succeeds; then Success.

#include "engine/ai/Decorator.h"

namespace engine {

class UntilSuccess : public Decorator {
 public:
  TaskStatus OnUpdate() override {
    return Child()->Tick() == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Running;
  }
};

}  // namespace engine
