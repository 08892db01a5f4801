#pragma once
// One object under a pointer, as found by a raycaster.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

struct RaycastResult {
  Ref<GameObject> gameObject;
  bool isUI = false;  // from a graphic raycaster (else a physics raycaster)
  int sortingOrder = 0;
  int depth = 0;          // draw index under its canvas: higher is on top
  float distance = 0.0f;  // from the camera (physics and world-space canvases)
  Vector2 screenPosition;
  Vector3 worldPosition;
  bool IsValid() const { return gameObject.IsAlive(); }
};

}  // namespace engine
