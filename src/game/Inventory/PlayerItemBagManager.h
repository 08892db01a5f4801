#pragma once
// The bag and its equipment areas; the save step reaches the wallet and the bag grid here.

#include "Inventory/UIItemSlots.h"
#include "Money/PlayerGoldManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class PlayerItemBagManager final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerItemBagManager>& type);
  engine::Ref<PlayerGoldManager> playerGoldManager;
  engine::Ref<UIItemSlots> item_inventory;
};

}  // namespace game
