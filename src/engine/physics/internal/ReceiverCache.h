#pragma once
// Which component types receive physics messages, remembered per dynamic
// type: a message costs one table probe per component, and the receivers'
// cross-cast is done once per type. A complete object's layout is fixed by
// its type, so the distance from its Component part to its receiver part is
// the same for every object of that type.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class PhysicsMessageReceiver;

namespace detail {

class ReceiverCache {
 public:
  // The component as a receiver, or null when its type is not one.
  PhysicsMessageReceiver* Find(Component& component);

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    bool receives = false;
    std::ptrdiff_t offset = 0;  // from the Component part to the receiver part
  };
  const Slot& SlotFor(Component& component);
  void Grow();

  std::vector<Slot> slots_ = std::vector<Slot>(64);
  size_t used_ = 0;
};

}  // namespace detail
}  // namespace engine
