#pragma once
// One finger on the screen as seen in one frame. Positions are screen pixels,
// origin bottom-left, y up.

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
  Vector2 rawPosition;    // where the finger went down
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

}  // namespace engine
