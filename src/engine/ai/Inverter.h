#pragma once
// Success for a failed child, Failure for a successful one.

#include "engine/ai/Decorator.h"

namespace engine {

class Inverter : public Decorator {
 public:
  TaskStatus OnUpdate() override {
    const TaskStatus s = Child()->Tick();
    if (s == TaskStatus::Success) return TaskStatus::Failure;
    if (s == TaskStatus::Failure) return TaskStatus::Success;
    return s;
  }
};

}  // namespace engine
