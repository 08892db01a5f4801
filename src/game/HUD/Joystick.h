#pragma once
// A touch stick; the class grows with the attack-input code.

#include "HUD/JoystickBase.h"

namespace game {

class Joystick : public JoystickBase {};

}  // namespace game
