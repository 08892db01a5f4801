#include "engine/ai/Repeater.h"

namespace engine {

TaskStatus Repeater::OnUpdate() {
  if (!repeatForever && runs_ >= count) return TaskStatus::Success;
  const TaskStatus s = Child()->Tick();
  if (s == TaskStatus::Running) return TaskStatus::Running;
  if (endOnFailure && s == TaskStatus::Failure) return TaskStatus::Failure;
  ++runs_;
  if (!repeatForever && runs_ >= count) return TaskStatus::Success;
  return TaskStatus::Running;  // the next run starts on the next tick
}

}  // namespace engine
