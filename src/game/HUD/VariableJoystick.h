#pragma once
// The movement stick and the skill buttons; the class grows with the
// attack-input code.

#include "HUD/Joystick.h"

namespace game {

class VariableJoystick : public Joystick {
 public:
  // Finger id of the touch holding the stick; -1 while it is not held.
  int pointerID = -1;
};

}  // namespace game
