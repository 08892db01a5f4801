#pragma once
// Success whatever its child's result, once the child has finished.

#include "engine/ai/Decorator.h"

namespace engine {

class ReturnSuccess : public Decorator {
 public:
  TaskStatus OnUpdate() override {
    return Child()->Tick() == TaskStatus::Running ? TaskStatus::Running : TaskStatus::Success;
  }
};

}  // namespace engine
