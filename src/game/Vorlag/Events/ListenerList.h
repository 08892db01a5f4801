#pragma once
// An ordered list of listeners or callbacks with the raise rules of channels:
// no duplicates; walked from the most recent to the oldest; a member removed
// during the walk is not called afterwards, one added during the walk is first
// called by the next raise, and nothing is skipped or called twice whatever the
// callbacks do to the list.
//
// Listener components are held together with a handle, so one destroyed
// while still registered (its channel was swapped while it was enabled) is
// skipped, not called, and its entry is dropped by the next Add.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace game {

template <class Item>
class ListenerList {
 public:
  bool Add(const Item& item) {
    // A listener that died still registered leaves its address behind; drop such
    // entries first so a newcomer at the same address is not taken for it.
    if constexpr (std::is_pointer_v<Item>) {
      std::erase_if(items_, [](const Entry& e) { return e.owner.RawGeneration() != 0 && !e.owner; });
    }
    if (Contains(item)) return false;
    Entry entry{item, {}};
    if constexpr (std::is_pointer_v<Item>) {
      if (auto* object = dynamic_cast<engine::Object*>(item)) entry.owner = object;
    }
    items_.push_back(std::move(entry));
    return true;
  }
  bool Remove(const Item& item) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const Entry& e) { return e.item == item; });
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  bool Contains(const Item& item) const {
    return std::any_of(items_.begin(), items_.end(), [&](const Entry& e) { return e.item == item; });
  }
  void Clear() { items_.clear(); }
  size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  template <class F>
  void WalkFromLast(F&& call) const {
    if (items_.empty()) return;
    std::vector<Entry> snapshot = items_;
    for (size_t i = snapshot.size(); i-- > 0;) {
      const Entry& entry = snapshot[i];
      if (!Contains(entry.item)) continue;
      if constexpr (std::is_pointer_v<Item>) {
        if (entry.owner.RawGeneration() != 0 && !entry.owner) continue;
      }
      call(entry.item);
    }
  }

 private:
  struct Entry {
    Item item;
    engine::Ref<engine::Object> owner;
  };
  std::vector<Entry> items_;
};

}  // namespace game
