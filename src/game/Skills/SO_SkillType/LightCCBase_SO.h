#pragma once
// Light crowd control: slowing.

#include "Skills/SO_SkillType/CrowdControlSkillBase_SO.h"

namespace game {

class LightCCBase_SO : public CrowdControlSkillBase_SO {};

}  // namespace game
