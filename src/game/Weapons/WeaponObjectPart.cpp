#include "Weapons/WeaponObjectPart.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void WeaponObjectPart::Describe(engine::TypeBuilder<WeaponObjectPart>& type) {
  type.Field("_weaponMasteryLevelCurrent", &WeaponObjectPart::_weaponMasteryLevelCurrent)
      .Field("_weaponExpCurrent", &WeaponObjectPart::_weaponExpCurrent);
}

}  // namespace game
