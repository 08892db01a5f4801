#pragma once
// Groups the modules that push, pull, stun or slow the entity a skill hits.

#include "Skills/SO_SkillType/SkillTypeBase_SO.h"

namespace game {

class CrowdControlSkillBase_SO : public SkillTypeBase_SO {};

}  // namespace game
