#pragma once
// Lets 3D colliders take pointer events: a component (on a camera, from the
// physics area) implements this and registers with the EventSystem. Its
// hits come after every UI hit, nearest first.

#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

struct PointerEventData;

class IPhysicsRaycaster {
 public:
  virtual ~IPhysicsRaycaster() = default;
  // Appends hits (gameObject, distance, worldPosition) under the pointer.
  virtual void RaycastPointer(const PointerEventData& data, std::vector<RaycastResult>& out) = 0;
};

}  // namespace engine
