#pragma once
// Runs its child again (one run per tick) until it fails; then Failure.

#include "engine/ai/Decorator.h"

namespace engine {

class UntilFailure : public Decorator {
 public:
  TaskStatus OnUpdate() override {
    return Child()->Tick() == TaskStatus::Failure ? TaskStatus::Failure : TaskStatus::Running;
  }
};

}  // namespace engine
