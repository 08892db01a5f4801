/*
 * Runs the life cycle of one task: Tick opens a run when none is under way, and Tick or Abort
 * closes it, each start and end stamped with a serial from the owning tree. The owner must be set
 * before these calls, since it is followed unchecked.
 */
#include "engine/ai/Task.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

namespace engine {

const char* ToString(TaskStatus status) {
  switch (status) {
    case TaskStatus::Inactive:
      return "Inactive";
    case TaskStatus::Running:
      return "Running";
    case TaskStatus::Success:
      return "Success";
    case TaskStatus::Failure:
      return "Failure";
  }
  return "?";
}

GameObject& Task::GetGameObject() const { return owner_->GetGameObject(); }
Transform& Task::GetTransform() const { return owner_->GetTransform(); }

std::string Task::Describe() const {
  return fmt::format("node '{}' (#{}, type {})", nodeName_.empty() ? typeName_ : nodeName_, nodeIndex_, typeName_);
}

TaskStatus Task::Tick() {
  if (status_ != TaskStatus::Running) {
    status_ = TaskStatus::Running;
    startSerial_ = owner_->NextSerial();
    OnStart();
  }
  TaskStatus result = OnUpdate();
  if (result == TaskStatus::Inactive) result = TaskStatus::Failure;  // not a valid tick result
  // The status is tested again because OnUpdate may have led to Abort on this very task; OnEnd has
  // then run already and must not run twice.
  if (result != TaskStatus::Running && status_ == TaskStatus::Running) {
    status_ = result;
    endSerial_ = owner_->NextSerial();
    OnEnd();
  }
  return result;
}

void Task::Abort() {
  if (status_ != TaskStatus::Running) return;
  // Changed before OnEnd, so an Abort made from inside OnEnd returns at once.
  status_ = TaskStatus::Inactive;
  endSerial_ = owner_->NextSerial();
  OnEnd();
}

void Task::ForEachInSubtree(const std::function<void(Task&)>& visit) {
  visit(*this);
  ForEachChild([&](Task& child) { child.ForEachInSubtree(visit); });
}

}  // namespace engine
