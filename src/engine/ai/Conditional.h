#pragma once
// Base of tasks that test something. Composites with a conditional abort
// re-run their finished conditionals each tick and react when a result changes.

#include "engine/ai/Task.h"

namespace engine {

class Conditional : public Task {
 public:
  bool IsConditional() const final { return true; }
};

}  // namespace engine
