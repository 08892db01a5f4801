#pragma once
// A weapon's item record: its unique item id keys the player's weapon bag.
// Icons and the rest join it with the inventory's own code.

#include "Items/ItemBase_SO.h"

namespace game {

class ItemWeapon : public ItemBase_SO {
 public:
  static void Describe(engine::TypeBuilder<ItemWeapon>& type);
};

}  // namespace game
