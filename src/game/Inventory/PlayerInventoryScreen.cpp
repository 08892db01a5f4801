/*
 * Describes the screen's single reference, the bag, so that it can be bound by name.
 */
#include "Inventory/PlayerInventoryScreen.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void PlayerInventoryScreen::Describe(engine::TypeBuilder<PlayerInventoryScreen>& type) {
  type.Field("player_bag", &PlayerInventoryScreen::player_bag);
}

}  // namespace game
