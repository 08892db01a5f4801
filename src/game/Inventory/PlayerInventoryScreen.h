#pragma once
// The inventory screen; the save step walks its bag.

#include "Inventory/PlayerItemBagManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerInventoryScreen final : public engine::Component {
 public:
  engine::Ref<PlayerItemBagManager> player_bag;
};

}  // namespace game
