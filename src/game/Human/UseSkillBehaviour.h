#pragma once
// The behaviour that overrides locomotion while a skill plays; its rules join
// it with the attack-input code.

#include "engine/core/Component.h"

namespace game {

class UseSkillBehaviour : public engine::Component {};

}  // namespace game
