#pragma once
// Cloning a hierarchy through the registry: every registered field of every
// component is written and read back, references to objects and components
// inside the cloned hierarchy are pointed at their clones, references to
// anything outside it are kept. State a component holds outside its fields
// (a mesh set from code, materials, a definition built from an asset) is
// carried by the Clone() rules of its field table; a type whose table refuses
// cloning makes Instantiate fail with an error naming it. A component type
// nobody registered is left out of the clone with a warning.
//
// Placement follows the usual rules: without a parent the clone is a root
// of the active scene at the original's world pose; under a parent it keeps
// the original's local pose (or its world pose with worldPositionStays).
// The overloads with a position and rotation take them in world space.
// Awake and OnEnable of the clone run before Instantiate returns (when it
// ends up active); Start runs on the next frame's start pass.

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {

class TypeRegistry;

GameObject* Instantiate(GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The first T on the clone's root, or null (the clone then stays alive).
template <class T>
T* InstantiateAs(GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false) {
  GameObject* clone = Instantiate(original, parent, worldPositionStays);
  return clone ? clone->GetComponent<T>() : nullptr;
}
template <class T>
T* InstantiateAs(GameObject& original, const Vector3& position, const Quaternion& rotation,
                 Transform* parent = nullptr) {
  GameObject* clone = Instantiate(original, position, rotation, parent);
  return clone ? clone->GetComponent<T>() : nullptr;
}

// A clone held out of every scene (no lifecycle yet), with the original's
// local pose; null with `error` set when the clone could not be read back.
GameObject* CloneHeld(GameObject& original, TypeRegistry& registry, std::string* error = nullptr);

}  // namespace engine
