#pragma once
// One raw input happening, as injected by a test, a script or the platform.

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace engine {

enum class InputEventType : uint8_t {
  FingerDown,
  FingerMove,
  FingerUp,
  FingerCancel,
  KeyDown,
  KeyUp,
  MouseMove,
  MouseDown,
  MouseUp,
};

struct InputEvent {
  InputEventType type = InputEventType::FingerDown;
  int fingerId = 0;
  Vector2 position;
  bool hasPosition = false;  // FingerUp may keep the last position
  KeyCode key = KeyCode::None;
  int button = 0;  // mouse: 0 left, 1 right, 2 middle
};

}  // namespace engine
