#pragma once
// A weapon kind's shared definition. Only its item record is read so far; the
// kind's damage, skills and models join it with the weapons' own code.

#include "Items/ItemWeapon.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/DataAsset.h"

namespace game {

class WeaponBase : public engine::DataAsset {
 public:
  engine::Ref<ItemWeapon> weapon_ui_so;
};

}  // namespace game
