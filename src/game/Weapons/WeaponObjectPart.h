#pragma once
// The weapon an entity carries: its mastery, read and restored with the
// player's record. Damage and skills join it with the weapons' own code.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class WeaponObjectPart : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<WeaponObjectPart>& type);
  int _weaponMasteryLevelCurrent = 1;
  int _weaponExpCurrent = 0;
  // Current damage of the carried weapon; the damage rules join it with the
  // weapons' own code.
  int weaponCurrentDamage = 0;

  void RewriteWeaponMasteryLevelExp(int level, int exp) {
    _weaponMasteryLevelCurrent = level;
    _weaponExpCurrent = exp;
  }

  // Recomputes the damage from the holder's attributes; the damage rules join
  // it with the weapons' own code.
  virtual void UpdateCurrentValue() {}
  // Mastery experience of the player's weapon; grows with the weapons' own code.
  virtual void AddExpMasteryWeapon(int /*exp*/) {}
};

}  // namespace game
