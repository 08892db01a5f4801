#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
namespace {

struct SlotEntry {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// The cold data in chunks that never move: growing the table moves no name,
// so a name read stays valid while its object lives.
constexpr uint32_t kColdChunkShift = 10;
constexpr uint32_t kColdChunkMask = (1u << kColdChunkShift) - 1;

struct Table {
  std::vector<SlotEntry> slots;
  std::vector<std::unique_ptr<ObjectTable::ColdData[]>> coldChunks;
  std::vector<uint32_t> freeSlots;
  size_t live = 0;

  ObjectTable::ColdData& Cold(uint32_t slot) { return coldChunks[slot >> kColdChunkShift][slot & kColdChunkMask]; }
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
    if ((slot >> kColdChunkShift) >= table.coldChunks.size()) {
      table.coldChunks.push_back(std::make_unique<ColdData[]>(size_t{1} << kColdChunkShift));
    }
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
  ColdData& cold = table.Cold(slot);
  // A long name gives its memory back; a short one lives inside the string.
  if (cold.name.capacity() > std::string().capacity()) {
    std::string().swap(cold.name);
  } else {
    cold.name.clear();
  }
  cold.typeInfo = nullptr;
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

ObjectTable::ColdData& ObjectTable::Cold(uint32_t slot) { return GetTable().Cold(slot); }

const std::string& Object::GetName() const { return ObjectTable::Cold(slot_).name; }

void Object::SetName(std::string name) { ObjectTable::Cold(slot_).name = std::move(name); }

const TypeInfo* Object::GetTypeInfo() const { return ObjectTable::Cold(slot_).typeInfo; }

void Object::SetTypeInfo(const TypeInfo* info) { ObjectTable::Cold(slot_).typeInfo = info; }

size_t ObjectTable::LiveCount() { return GetTable().live; }

}  // namespace engine
