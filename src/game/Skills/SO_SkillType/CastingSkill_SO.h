#pragma once
// Marks a skill that is cast (aimed, then released); it carries nothing.

#include "Skills/SO_SkillType/SkillTypeBase_SO.h"

namespace game {

class CastingSkill_SO : public SkillTypeBase_SO {};

}  // namespace game
