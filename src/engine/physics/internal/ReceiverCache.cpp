/*
 * Answers whether a component is a message receiver by looking up its dynamic type in an
 * open-addressed table. The first lookup of a type runs the dynamic_cast and stores the answer,
 * negative ones included. Later lookups only add the stored offset to the component's address.
 */
#include "engine/physics/internal/ReceiverCache.h"

#include <functional>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMessageReceiver.h"

namespace engine::detail {

namespace {
size_t SlotOf(const std::type_info* type, size_t mask) {
  return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}
}  // namespace

PhysicsMessageReceiver* ReceiverCache::Find(Component& component) {
  const Slot& slot = SlotFor(component);
  if (!slot.receives) return nullptr;
  return reinterpret_cast<PhysicsMessageReceiver*>(reinterpret_cast<char*>(&component) + slot.offset);
}

const ReceiverCache::Slot& ReceiverCache::SlotFor(Component& component) {
  const std::type_info* type = &typeid(component);
  size_t mask = slots_.size() - 1;
  size_t i = SlotOf(type, mask);
  for (;; i = (i + 1) & mask) {
    if (slots_[i].type == type) return slots_[i];
    if (!slots_[i].type) break;
  }
  // Growth moves slots, so the free index found above is stale and the probe starts over. With 64
  // slots it happens at the 33rd type.
  if ((used_ + 1) * 2 > slots_.size()) {
    Grow();
    mask = slots_.size() - 1;
    for (i = SlotOf(type, mask); slots_[i].type; i = (i + 1) & mask) {
    }
  }
  Slot& slot = slots_[i];
  slot.type = type;
  if (auto* receiver = dynamic_cast<PhysicsMessageReceiver*>(&component)) {
    slot.receives = true;
    slot.offset = reinterpret_cast<char*>(receiver) - reinterpret_cast<char*>(&component);
  }
  ++used_;
  return slot;
}

void ReceiverCache::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  // After the swap, old holds the filled slots and slots_ the empty table of twice the size.
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.type) continue;
    size_t i = SlotOf(slot.type, mask);
    while (slots_[i].type) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace engine::detail
