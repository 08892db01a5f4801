/*
 * Answers tag searches from lists kept per tag instead of walking the scenes. A change to an
 * object updates its tag's member list if needed and marks the derived lists stale; the next
 * Active call rebuilds what is stale, the order first because the active list is filtered from it.
 * cleanOrders_ counts the entries whose order is still built, so a moved subtree is walked only
 * when there is an order to spoil.
 */
#include "engine/core/TagIndex.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

const std::vector<GameObject*> TagIndex::kNone;

// Ids index entries_ and are not given back, so the id stored in an object stays right while new
// tags are added.
uint32_t TagIndex::IdOf(const std::string& tag) {
  auto it = ids_.find(tag);
  if (it != ids_.end()) return it->second;
  const auto id = static_cast<uint32_t>(entries_.size());
  ids_.emplace(tag, id);
  entries_.emplace_back();
  ++cleanOrders_;  // an empty list is in order
  return id;
}

void TagIndex::MarkOrderDirty(Entry& entry) {
  entry.activeDirty = true;
  // Without this return an entry marked twice would be subtracted from cleanOrders_ twice.
  if (entry.orderDirty) return;
  entry.orderDirty = true;
  --cleanOrders_;
}

void TagIndex::Add(GameObject& object) {
  if (object.tagIndex_) return;
  const uint32_t id = IdOf(object.tag_);
  Entry& entry = entries_[id];
  object.tagIndex_ = this;
  object.tagId_ = id;
  object.tagSlot_ = static_cast<uint32_t>(entry.members.size());
  entry.members.push_back(&object);
  MarkOrderDirty(entry);
}

void TagIndex::Remove(GameObject& object) {
  if (object.tagIndex_ != this) return;
  // Goes by the stored id, not the tag text: during Retag the text is already new while the object
  // still sits in its old entry.
  Entry& entry = entries_[object.tagId_];
  const uint32_t slot = object.tagSlot_;
  if (slot < entry.members.size() && entry.members[slot] == &object) {
    // The last member fills the gap, so removal needs no search or shift: taking A out of [A, B,
    // C] leaves [C, B] with C's slot set to 0.
    GameObject* last = entry.members.back();
    entry.members[slot] = last;
    last->tagSlot_ = slot;
    entry.members.pop_back();
  }
  object.tagIndex_ = nullptr;
  MarkOrderDirty(entry);
}

void TagIndex::Retag(GameObject& object) {
  if (object.tagIndex_ != this) return;
  auto it = ids_.find(object.tag_);
  if (it != ids_.end() && it->second == object.tagId_) return;  // the same tag again
  Remove(object);
  Add(object);
}

void TagIndex::ActivityChanged(const GameObject& object) {
  if (object.tagIndex_ == this) entries_[object.tagId_].activeDirty = true;
}

void TagIndex::SubtreeMoved(const GameObject& root) {
  // Only the moved objects change places relative to the rest: the tags
  // they carry are ordered again, the others keep their order.
  if (cleanOrders_ == 0) return;
  walk_.clear();
  walk_.push_back(&root);
  // Stops early once every order is stale, as the rest of the subtree could mark nothing more.
  while (!walk_.empty() && cleanOrders_ > 0) {
    const GameObject* go = walk_.back();
    walk_.pop_back();
    if (go->tagIndex_ == this) MarkOrderDirty(entries_[go->tagId_]);
    for (const Transform* child : go->GetTransform().Children()) walk_.push_back(&child->GetGameObject());
  }
  walk_.clear();
}

void TagIndex::ScenesChanged() {
  for (Entry& entry : entries_) MarkOrderDirty(entry);
}

size_t TagIndex::Count(const std::string& tag) const {
  auto it = ids_.find(tag);
  return it == ids_.end() ? 0 : entries_[it->second].members.size();
}

const std::vector<GameObject*>& TagIndex::Active(const std::string& tag) {
  auto it = ids_.find(tag);
  if (it == ids_.end()) return kNone;
  Entry& entry = entries_[it->second];
  if (entry.orderDirty) BuildOrder(entry);
  if (entry.activeDirty) BuildActive(entry);
  return entry.active;
}

void TagIndex::AppendPath(const GameObject& object) {
  // Walk order: loaded scenes as listed, the persistent scene last.
  const Scene* scene = object.GetScene();
  const auto& scenes = world_->GetScenes();
  uint32_t rank = static_cast<uint32_t>(scenes.size());
  if (scene != &world_->GetDontDestroyOnLoadScene()) {
    for (size_t i = 0; i < scenes.size(); ++i) {
      if (scenes[i].get() == scene) {
        rank = static_cast<uint32_t>(i);
        break;
      }
    }
  }
  // The path is gathered from the object upwards and appended reversed behind the rank. The first
  // child of root 2 in scene 1 gathers 0, 2 and appends 1, 2, 0, which sorts before root 3 of that
  // scene with 1, 3.
  path_.clear();
  for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
    path_.push_back(static_cast<uint32_t>(t->GetSiblingIndex()));
  }
  keys_.push_back(rank);
  keys_.insert(keys_.end(), path_.rbegin(), path_.rend());
}

void TagIndex::BuildOrder(Entry& entry) {
  keyed_.clear();
  keys_.clear();
  for (GameObject* go : entry.members) {
    if (!go->GetScene()) continue;  // held: in no scene, never found
    keyed_.push_back({go, 0, 0});
  }
  if (keyed_.size() > 1) {
    for (Keyed& k : keyed_) {
      // Ranges are kept as offsets because keys_ may reallocate while later paths are appended.
      k.begin = static_cast<uint32_t>(keys_.size());
      AppendPath(*k.object);
      k.end = static_cast<uint32_t>(keys_.size());
    }
    // A parent's path is a prefix of its children's: it sorts before them,
    // as a depth-first walk meets it first.
    std::sort(keyed_.begin(), keyed_.end(), [this](const Keyed& a, const Keyed& b) {
      return std::lexicographical_compare(keys_.begin() + a.begin, keys_.begin() + a.end, keys_.begin() + b.begin,
                                          keys_.begin() + b.end);
    });
  }
  entry.ordered.clear();
  for (const Keyed& k : keyed_) entry.ordered.push_back(k.object);
  entry.orderDirty = false;
  entry.activeDirty = true;
  // Balances the decrement in MarkOrderDirty, so this may run only on an entry whose order is
  // stale.
  ++cleanOrders_;
}

void TagIndex::BuildActive(Entry& entry) {
  entry.active.clear();
  for (GameObject* go : entry.ordered) {
    const Scene* scene = go->GetScene();
    if (go->ActiveInHierarchy() && scene && scene->IsLoaded()) entry.active.push_back(go);
  }
  entry.activeDirty = false;
}

}  // namespace engine
