#pragma once
// An on-screen stick. Skills read a button's stick to aim; the sticks' input
// handling joins it with the attack-input code.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace game {

class JoystickBase : public engine::Component {
 public:
  engine::Vector2 input{0, 0};

  float Horizontal() const { return input.x; }
  float Vertical() const { return input.y; }
  engine::Vector2 Direction() const { return input; }
  virtual void OnPointerUp() {}
};

}  // namespace game
