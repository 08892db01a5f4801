/*
 * Registers the element's type, item link and equipped flag, so serialized data can set them by
 * name.
 */
#include "Inventory/ItemUIElement.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void ItemUIElement::Describe(engine::TypeBuilder<ItemUIElement>& type) {
  type.Field("type", &ItemUIElement::type)
      .Field("Item_SO", &ItemUIElement::Item_SO)
      .Field("isEquipped", &ItemUIElement::isEquipped);
}

}  // namespace game
