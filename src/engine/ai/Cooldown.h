#pragma once
// Lets its child run, then refuses (Failure) for `duration` seconds of game
// time after each run before the child may run again.

#include "engine/ai/Decorator.h"

namespace engine {

class Cooldown : public Decorator {
 public:
  float duration = 2.0f;

  TaskStatus OnUpdate() override;

 private:
  double readyAt_ = -1.0;
};

}  // namespace engine
