#pragma once
// The inventory screen; the save step walks its bag.

#include "Inventory/PlayerItemBagManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class PlayerInventoryScreen final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerInventoryScreen>& type);
  engine::Ref<PlayerItemBagManager> player_bag;
};

}  // namespace game
