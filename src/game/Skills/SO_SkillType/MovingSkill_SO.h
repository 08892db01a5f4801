#pragma once
// The movement module. A runtime skill whose definition names one counts as a
// moving skill; its operations join it with the effect toolkit.

#include "Skills/SO_SkillType/SkillTypeBase_SO.h"

namespace game {

class MovingSkill_SO : public SkillTypeBase_SO {};

}  // namespace game
