#pragma once
// Base of everything a handle can point at: game objects, components and data
// assets. Each live object owns one slot of the object table; the slot's
// generation rises when the object dies, so stale handles read as null even
// after the slot is reused.
//
// The header holds only what every frame touches (the table slot and the
// destroy mark); the name and the registered type live beside the table, so
// that a component's own fields share a cache line with its vtable pointer.

#include <cstdint>
#include <string>

namespace engine {

class TypeInfo;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The reference stays valid while the object lives.
  const std::string& GetName() const;
  void SetName(std::string name);

  // Stable for the object's life; never reused while the object lives.
  uint64_t GetInstanceID() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }
  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }

  // The registered type of this object, or null for types nobody registered.
  const TypeInfo* GetTypeInfo() const;
  void SetTypeInfo(const TypeInfo* info);

  // Marked when Destroy() was asked; the object still lives until the sweep.
  bool IsDestroyRequested() const { return destroyRequested_; }

 private:
  friend class World;
  friend class GameObject;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  // Derived classes place their first small fields in the bytes after this one.
  bool destroyRequested_ = false;
};

// The global table behind handles. Main thread only.
class ObjectTable {
 public:
  static Object* Lookup(uint32_t slot, uint32_t generation);
  static size_t LiveCount();

  // What an object keeps outside its header, by slot.
  struct ColdData {
    std::string name;
    const TypeInfo* typeInfo = nullptr;
  };

 private:
  friend class Object;
  static void Acquire(Object& object, uint32_t& slot, uint32_t& generation);
  static void Release(uint32_t slot);
  static ColdData& Cold(uint32_t slot);
};

}  // namespace engine
