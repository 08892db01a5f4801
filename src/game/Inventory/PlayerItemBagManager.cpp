/*
 * Describes the bag's references to the wallet and the grid, the two links the save step follows
 * from here.
 */
#include "Inventory/PlayerItemBagManager.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void PlayerItemBagManager::Describe(engine::TypeBuilder<PlayerItemBagManager>& type) {
  type.Field("playerGoldManager", &PlayerItemBagManager::playerGoldManager)
      .Field("item_inventory", &PlayerItemBagManager::item_inventory);
}

}  // namespace game
