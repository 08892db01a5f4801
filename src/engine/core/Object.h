#pragma once
// Base of everything a handle can point at: game objects, components and data
// assets. Each live object owns one slot of the object table; the slot's
// generation rises when the object dies, so stale handles read as null even
// after the slot is reused.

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

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Stable for the object's life; never reused while the object lives.
  uint64_t GetInstanceID() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }
  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }

  // The registered type of this object, or null for types nobody registered.
  const TypeInfo* GetTypeInfo() const { return typeInfo_; }
  void SetTypeInfo(const TypeInfo* info) { typeInfo_ = info; }

  // Marked when Destroy() was asked; the object still lives until the sweep.
  bool IsDestroyRequested() const { return destroyRequested_; }

 protected:
  std::string name_;

 private:
  friend class World;
  friend class GameObject;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  const TypeInfo* typeInfo_ = nullptr;
  bool destroyRequested_ = false;
};

// The global table behind handles. Main thread only.
class ObjectTable {
 public:
  static Object* Lookup(uint32_t slot, uint32_t generation);
  static size_t LiveCount();

 private:
  friend class Object;
  static void Acquire(Object& object, uint32_t& slot, uint32_t& generation);
  static void Release(uint32_t slot);
};

}  // namespace engine
