#pragma once
// State of one write of objects to JSON: which objects are written as
// file-local references (the hierarchy being written) and whether other
// live objects may be written as raw handles (clones only).

#include "engine/core/Object.h"

#include <string>
#include <unordered_map>

namespace engine {

class TypeRegistry;

class WriteContext {
 public:
  explicit WriteContext(const TypeRegistry& registry) : registry_(&registry) {}
  const TypeRegistry& Registry() const { return *registry_; }

  // Objects inside the written hierarchy, by the local id they are written under.
  std::unordered_map<const Object*, std::string> localIds;
  // Objects outside it are written as {"handle": [slot, generation]} when set,
  // else as null with a warning (data assets are always written by id).
  bool allowHandles = false;

 private:
  const TypeRegistry* registry_;
};

}  // namespace engine
