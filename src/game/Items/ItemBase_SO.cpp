/*
 * Describes the id as the one field every item definition carries.
 */
#include "Items/ItemBase_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void ItemBase_SO::Describe(engine::TypeBuilder<ItemBase_SO>& type) {
  type.Field("unique_item_id", &ItemBase_SO::unique_item_id);
}

}  // namespace game
