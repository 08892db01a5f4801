#pragma once
// Template bodies of FindObjectsOfType; they walk the World's loaded scenes.

#include "engine/core/World.h"

namespace engine {

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  World* world = World::CurrentOrNull();
  if (!world) return out;
  world->ForEachRootObject([&](GameObject& root) { root.GetComponentsInChildren(out, includeInactive); });
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  T* found = nullptr;
  world->ForEachRootObject([&](GameObject& root) {
    if (!found) found = root.GetComponentInChildren<T>(includeInactive);
  });
  return found;
}

}  // namespace engine
