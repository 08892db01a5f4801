#pragma once
// The bag grid: every entry keyed by (item id, temporary id), walked in bag order.

#include "Inventory/ItemUIElement.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

class UIItemSlots final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UIItemSlots>& type);
  using Key = std::pair<std::string, int32_t>;

  engine::Ref<ItemUIElement> fruit_item_slot;
  // Insertion-ordered: the bag order is the order entries joined.
  std::vector<std::pair<Key, engine::Ref<ItemUIElement>>> item_dictionary;
};

}  // namespace game
