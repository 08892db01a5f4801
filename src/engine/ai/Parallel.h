#pragma once
// Ticks every child each tick: Failure as soon as one fails (the others are
// aborted), Success once all have succeeded, Running otherwise.

#include "engine/ai/Composite.h"

namespace engine {

class Parallel : public Composite {
 protected:
  void OnStart() override;
  TaskStatus OnUpdate() override;

 private:
  std::vector<TaskStatus> results_;
};

}  // namespace engine
