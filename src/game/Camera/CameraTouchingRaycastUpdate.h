#pragma once
// The camera's touch input, as far as the target lock reads it (a drag step is
// waiting). The class grows with the orbit camera's own code.

#include "engine/core/Component.h"

namespace game {

class CameraTouchingRaycastUpdate : public engine::Component {
 public:
  bool isRotating = false;
};

}  // namespace game
