/*
 * Writes the marker at info level on each tick and succeeds at once, so a sequence goes straight
 * on.
 */
#include "NPC_Behaviour_Tree/DebugLog.h"

#include "engine/ai/TaskRegistry.h"
#include "engine/core/Log.h"

namespace game {

engine::TaskStatus DebugLog::OnUpdate() {
  engine::Log::Info("{}", kMarker);
  return engine::TaskStatus::Success;
}

void DebugLog::Register(engine::TaskRegistry& registry) { registry.Register<DebugLog>("DebugLog"); }

}  // namespace game
