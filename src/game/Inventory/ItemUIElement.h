#pragma once
// One item entry of the bag or of an equipment slot.

#include "Items/ItemBase_SO.h"
#include "Items/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class ItemUIElement final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ItemUIElement>& type);
  ItemType type = ItemType::Empty;
  int temp_unique_id = 0;  // handed out by the game manager; never saved
  engine::Ref<ItemBase_SO> Item_SO;
  bool isEquipped = false;
};

}  // namespace game
