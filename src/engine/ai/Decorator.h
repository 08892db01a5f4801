#pragma once
// Base of tasks with exactly one child whose result they change or repeat.

#include "engine/ai/Task.h"

#include <memory>

namespace engine {

class Decorator : public Task {
 public:
  void SetChild(std::unique_ptr<Task> child) { child_ = std::move(child); }
  Task* Child() const { return child_.get(); }
  void ForEachChild(const std::function<void(Task&)>& visit) override;
  void Abort() override;

 private:
  std::unique_ptr<Task> child_;
};

}  // namespace engine
