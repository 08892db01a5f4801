/*
 * Ticks unfinished children side by side instead of walking an order. results_ is reset for each
 * run and remembers successes, so a child that succeeded is not ticked again while others run.
 */
#include "engine/ai/Parallel.h"

namespace engine {

void Parallel::OnStart() { results_.assign(ChildCount(), TaskStatus::Inactive); }

TaskStatus Parallel::OnUpdate() {
  bool allSucceeded = true;
  for (size_t i = 0; i < ChildCount(); ++i) {
    if (results_[i] == TaskStatus::Success) continue;
    results_[i] = Child(i).Tick();
    if (results_[i] == TaskStatus::Failure) {
      for (size_t j = 0; j < ChildCount(); ++j) Child(j).Abort();
      return TaskStatus::Failure;
    }
    if (results_[i] != TaskStatus::Success) allSucceeded = false;
  }
  return allSucceeded ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace engine
