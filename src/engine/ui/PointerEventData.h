#pragma once
// One pointer (a finger, or the mouse with id -1) as the event system tracks
// it. Game code may make one by hand (a synthetic release, a raycast query).

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

class GameObject;

struct PointerEventData {
  static constexpr int kMousePointerId = -1;

  int pointerId = kMousePointerId;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;          // innermost object the pointer is over
  Ref<GameObject> pointerPress;          // object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;       // object hit at the press
  Ref<GameObject> pointerDrag;           // object that takes the drag
  std::vector<Ref<GameObject>> hovered;  // every object entered, innermost first
  bool eligibleForClick = false;
  bool dragging = false;
  int clickCount = 0;
  double clickTime = -1.0;
  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

}  // namespace engine
