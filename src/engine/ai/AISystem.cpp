/*
 * Keeps a list of trees without duplicates and walks it once per TickAll. While ticking_ is set,
 * Remove only empties a slot, so the positions of the other trees hold, and TickAll erases the
 * empty slots once the pass is over.
 */
#include "engine/ai/AISystem.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

AISystem::AISystem(World& /*world*/) {}

AISystem* AISystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? world->GetSystem<AISystem>() : nullptr;
}

void AISystem::Add(BehaviorTree& tree) {
  Ref<BehaviorTree> ref(&tree);
  if (std::find(trees_.begin(), trees_.end(), ref) == trees_.end()) trees_.push_back(ref);
}

void AISystem::Remove(BehaviorTree& tree) {
  Ref<BehaviorTree> ref(&tree);
  auto it = std::find(trees_.begin(), trees_.end(), ref);
  if (it == trees_.end()) return;
  if (ticking_) {
    it->Reset();  // compacted after the pass
  } else {
    trees_.erase(it);
  }
}

// Slots emptied during a pass are still in the list, so the size of trees_ could be too high.
size_t AISystem::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(trees_.begin(), trees_.end(), [](const Ref<BehaviorTree>& t) { return bool(t); }));
}

void AISystem::OnAfterUpdate() { TickAll(); }

void AISystem::TickAll() {
  ticking_ = true;
  // Fixed before the loop, so a tree added by a tick waits for the next pass. Indexing also
  // survives the reallocation that such an addition can cause.
  const size_t count = trees_.size();
  for (size_t i = 0; i < count; ++i) {
    if (BehaviorTree* tree = trees_[i].Get()) tree->Tick();
  }
  ticking_ = false;
  trees_.erase(std::remove_if(trees_.begin(), trees_.end(), [](const Ref<BehaviorTree>& t) { return !t; }),
               trees_.end());
}

}  // namespace engine
