/*
 * Describes both wallet amounts as bound fields; max_gold and max_ticket are compile-time
 * constants and stay out.
 */
#include "Money/PlayerGoldManager.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void PlayerGoldManager::Describe(engine::TypeBuilder<PlayerGoldManager>& type) {
  type.Field("current_gold", &PlayerGoldManager::current_gold)
      .Field("current_ticket", &PlayerGoldManager::current_ticket);
}

}  // namespace game
