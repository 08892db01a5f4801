#pragma once
// Suppression: named by skills, with no effect of its own yet.

#include "Skills/SO_SkillType/HardCCBase_SO.h"

namespace game {

class EntityBase;

class SuppressingSkill_SO : public HardCCBase_SO {
 public:
  void DoSuppressing(EntityBase* /*source*/, EntityBase* /*target*/) const {}
};

}  // namespace game
