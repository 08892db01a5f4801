#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct SlotEntry {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<SlotEntry> slots;
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
};

Table& GetTable() {
  static Table table;
  return table;
}

}  // namespace

Object::Object() { ObjectTable::Acquire(*this, slot_, generation_); }

Object::~Object() { ObjectTable::Release(slot_); }

void ObjectTable::Acquire(Object& object, uint32_t& slot, uint32_t& generation) {
  Table& table = GetTable();
  if (!table.freeSlots.empty()) {
    slot = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(table.slots.size());
    table.slots.push_back({});
  }
  SlotEntry& entry = table.slots[slot];
  entry.object = &object;
  generation = entry.generation;
  ++table.live;
}

void ObjectTable::Release(uint32_t slot) {
  Table& table = GetTable();
  SlotEntry& entry = table.slots[slot];
  entry.object = nullptr;
  // Generation 0 is the null handle; skip it when the counter wraps.
  if (++entry.generation == 0) entry.generation = 1;
  table.freeSlots.push_back(slot);
  --table.live;
}

Object* ObjectTable::Lookup(uint32_t slot, uint32_t generation) {
  Table& table = GetTable();
  if (slot >= table.slots.size()) return nullptr;
  const SlotEntry& entry = table.slots[slot];
  return entry.generation == generation ? entry.object : nullptr;
}

size_t ObjectTable::LiveCount() { return GetTable().live; }

}  // namespace engine
