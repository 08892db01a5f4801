/*
 * Passes visits and aborts on to the child, if one is set.
 */
#include "engine/ai/Decorator.h"

namespace engine {

void Decorator::ForEachChild(const std::function<void(Task&)>& visit) {
  if (child_) visit(*child_);
}

void Decorator::Abort() {
  if (child_) child_->Abort();
  Task::Abort();
}

}  // namespace engine
