#pragma once
// Runs its child `count` times, or forever, one run per tick. Success after
// the last run; with `endOnFailure`, Failure as soon as a run fails.

#include "engine/ai/Decorator.h"

namespace engine {

class Repeater : public Decorator {
 public:
  int count = 1;
  bool repeatForever = false;
  bool endOnFailure = false;

  void OnStart() override { runs_ = 0; }
  TaskStatus OnUpdate() override;

 private:
  int runs_ = 0;
};

}  // namespace engine
