#pragma once
// The weapon an entity carries: its mastery, read and restored with the
// player's record. Damage and skills join it with the weapons' own code.

#include "Weapons/WeaponBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class WeaponObjectPart : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<WeaponObjectPart>& type);
  engine::Ref<WeaponBase> weaponBase;
  int _weaponMasteryLevelCurrent = 1;
  int _weaponExpCurrent = 0;

  void RewriteWeaponMasteryLevelExp(int level, int exp) {
    _weaponMasteryLevelCurrent = level;
    _weaponExpCurrent = exp;
  }

  // Recomputes the damage from the holder's attributes; the damage rules join
  // it with the weapons' own code.
  virtual void UpdateCurrentValue() {}
};

}  // namespace game
