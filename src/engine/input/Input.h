#pragma once
// Game-facing reads of the current world's input (InputSystem). Without a
// world every read is empty.

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  static int TouchCount();
  // Touches in the order their fingers went down; an index out of range logs
  // an error and gives a default touch.
  static Touch GetTouch(int index);
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKey();
  static bool AnyKeyDown();

  static Vector2 MousePosition();
  static bool MousePresent();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
};

}  // namespace engine
