/*
 * Describes fruit_item_slot as the grid's only bound field; item_dictionary is not described.
 */
#include "Inventory/UIItemSlots.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void UIItemSlots::Describe(engine::TypeBuilder<UIItemSlots>& type) {
  type.Field("fruit_item_slot", &UIItemSlots::fruit_item_slot);
}

}  // namespace game
