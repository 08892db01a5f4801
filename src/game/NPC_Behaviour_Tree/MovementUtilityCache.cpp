#include "NPC_Behaviour_Tree/MovementUtilityCache.h"

#include "engine/core/Object.h"

namespace game {

void MovementUtilityCache::Clear() {
  single_.clear();
  many_.clear();
}

const std::vector<engine::GameObject*>& MovementUtilityCache::FindGameObjectsWithTag(const std::string& tag) {
  engine::GameObject::FindGameObjectsWithTag(tag, tagScratch_);
  return tagScratch_;
}

void MovementUtilityCache::OnEndOfFrame() {
  // Objects are only freed by the destroy sweep; a frame whose live count
  // moved may have freed some, and only then is a walk worth it.
  const size_t live = engine::ObjectTable::LiveCount();
  if (live == objectCountAtSweep_) return;
  objectCountAtSweep_ = live;
  if (EntryCount() > 0) DropDeadEntries();
}

void MovementUtilityCache::OnSceneUnloading(engine::Scene& /*scene*/) { Clear(); }

void MovementUtilityCache::DropDeadEntries() {
  std::erase_if(single_, [](const auto& item) { return !item.second.owner; });
  std::erase_if(many_, [](const auto& item) { return !item.second.owner; });
}

}  // namespace game
