/*
 * Describes a weapon through its base alone, adding no fields.
 */
#include "Items/ItemWeapon.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void ItemWeapon::Describe(engine::TypeBuilder<ItemWeapon>& type) { type.Base<ItemBase_SO>(); }

}  // namespace game
