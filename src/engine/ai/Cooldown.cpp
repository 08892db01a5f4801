/*
 * A running child is ticked whatever the clock says. The wait counts from its finish: with
 * duration 2, a run ending at 10 blocks new ones until 12.
 */
#include "engine/ai/Cooldown.h"

#include "engine/core/Time.h"

namespace engine {

TaskStatus Cooldown::OnUpdate() {
  if (Child()->Status() != TaskStatus::Running && Time::GameTime() < readyAt_) return TaskStatus::Failure;
  const TaskStatus s = Child()->Tick();
  if (s != TaskStatus::Running) readyAt_ = Time::GameTime() + duration;
  return s;
}

}  // namespace engine
