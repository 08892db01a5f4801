#pragma once
// Runs its children in order until one fails: Failure as soon as a child
// fails, Success when all succeeded.

#include "engine/ai/Composite.h"

namespace engine {

class Sequence : public Composite {
 protected:
  bool StopsOn(TaskStatus childResult) const override { return childResult == TaskStatus::Failure; }
  TaskStatus ResultWhenExhausted() const override { return TaskStatus::Success; }
};

}  // namespace engine
