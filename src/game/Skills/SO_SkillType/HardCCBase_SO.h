#pragma once
// Hard crowd control: knock-back, stun and suppression.

#include "Skills/SO_SkillType/CrowdControlSkillBase_SO.h"

namespace game {

class HardCCBase_SO : public CrowdControlSkillBase_SO {};

}  // namespace game
