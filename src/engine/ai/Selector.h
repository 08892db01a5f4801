#pragma once
// Tries its children in order until one succeeds: Success as soon as a child
// succeeds, Failure when all failed.

#include "engine/ai/Composite.h"

namespace engine {

class Selector : public Composite {
 protected:
  bool StopsOn(TaskStatus childResult) const override { return childResult == TaskStatus::Success; }
  TaskStatus ResultWhenExhausted() const override { return TaskStatus::Failure; }
};

}  // namespace engine
