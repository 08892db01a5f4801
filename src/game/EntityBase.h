#pragma once
// Base of every character and mount. This holds what the game manager's save
// step reads today; the combat, levels and respawn rules join it with the
// characters' own code.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>

namespace game {

class EntityBase : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<EntityBase>& type);
  std::string Entity_Name;
  std::string Entity_Unique_ID;
  bool IsPlayer = false;
  int _currentHP = 1;
  int _currentMana = 1;
  int _expCurrent = 0;
  int _levelCurrent = 0;
  int _statPointAvailable = 0;
  int _sp_Melee = 0;
  int _sp_Defense = 0;
  int _sp_Sword = 0;
  int _sp_Gun = 0;
  int _sp_Fruit = 0;
  bool isInCombat = false;
};

}  // namespace game
