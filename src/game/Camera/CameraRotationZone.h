#pragma once
// The ground-plane angle between the player-to-target line and the
// camera-to-group line, on which the combat cameras' turning depends. The
// measuring joins it with the cameras' own code.

#include "engine/core/Component.h"

namespace game {

class CameraRotationZone : public engine::Component {
 public:
  // Degrees.
  float angleBetweenLines = 0.0f;
};

}  // namespace game
