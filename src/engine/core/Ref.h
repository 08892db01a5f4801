#pragma once
// Ref<T>: the only way to keep an object across frames. It reads as null once
// the object is destroyed, also after its table slot is given to a new object.

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit by design, like assigning a reference
    if (object) {
      slot_ = object->Slot();
      generation_ = object->Generation();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : slot_(other.RawSlot()), generation_(other.RawGeneration()) {}

  // The object, or null when it was never set or has been destroyed.
  T* Get() const {
    if (generation_ == 0) return nullptr;
    Object* object = ObjectTable::Lookup(slot_, generation_);
    return object ? static_cast<T*>(object) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  // A handle to the same object seen as U, null when the object is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  void Reset() { slot_ = generation_ = 0; }

  // Same object (also true for two handles of one destroyed object).
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return slot_ == other.RawSlot() && generation_ == other.RawGeneration();
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* object) const { return Get() == object; }

  uint32_t RawSlot() const { return slot_; }
  uint32_t RawGeneration() const { return generation_; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& ref) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(ref.RawGeneration()) << 32) | ref.RawSlot());
  }
};
