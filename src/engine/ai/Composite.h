#pragma once
// Base of tasks with ordered children (Sequence, Selector, their random
// variants; Parallel runs its own loop). Several children may run in one
// tick: a child that finishes at once lets the next one start.
//
// Conditional aborts, checked each tick while a child of this composite runs:
//   Self           this composite's own finished conditional children, left of
//                  the running child, are re-run; a changed result aborts the
//                  running child and the composite continues from that
//                  conditional with its new result.
//   LowerPriority  while a later sibling runs under the same parent, this
//                  composite's conditional children from its last run are
//                  re-run; a changed result aborts that sibling and the parent
//                  goes back to this composite, which continues from the
//                  conditional with its new result.
//   Both           both of the above.
// Only conditionals that are direct children of the aborting composite are
// watched, and lower-priority aborts reach the siblings under the direct parent.
// What each child is (conditional, composite) is noted once as it is added, so
// the per-tick check reads flags instead of asking the children.

#include "engine/ai/Task.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

enum class AbortType { None, Self, LowerPriority, Both };

const char* ToString(AbortType type);

class Composite : public Task {
 public:
  AbortType abortType = AbortType::None;

  void AddChild(std::unique_ptr<Task> child);
  size_t ChildCount() const { return children_.size(); }
  Task& Child(size_t index) const { return *children_[index]; }
  void ForEachChild(const std::function<void(Task&)>& visit) override;
  void Abort() override;

 protected:
  void OnStart() override;
  TaskStatus OnUpdate() override;
  // Whether a finished child ends this composite with the child's result.
  virtual bool StopsOn(TaskStatus /*childResult*/) const { return false; }
  // The result once every child has finished without stopping it.
  virtual TaskStatus ResultWhenExhausted() const { return TaskStatus::Success; }
  // The order of this run's children; identity unless overridden.
  virtual void ChooseOrder(std::vector<size_t>& /*order*/) {}

 private:
  TaskStatus RunFromPosition();
  std::optional<TaskStatus> ReevaluateAborts();
  // Restarts this composite at `childIndex`, whose fresh result is `result`;
  // returns the composite's result when that ends it.
  std::optional<TaskStatus> RestartAt(size_t childIndex, TaskStatus result, uint64_t startSerial);

  // Fixed facts about a child, taken when it is added; `composite` is the
  // child itself when it is a composite (its abort type may still change).
  struct ChildInfo {
    Composite* composite = nullptr;
    bool conditional = false;
  };

  std::vector<std::unique_ptr<Task>> children_;
  std::vector<ChildInfo> childInfo_;
  size_t conditionalChildren_ = 0;
  size_t compositeChildren_ = 0;
  std::vector<size_t> order_;
  size_t position_ = 0;
};

}  // namespace engine
