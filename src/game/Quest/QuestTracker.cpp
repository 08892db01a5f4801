/*
 * Registers the player_gold_bag reference as a field, so data can set it.
 */
#include "Quest/QuestTracker.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void QuestTracker::Describe(engine::TypeBuilder<QuestTracker>& type) {
  type.Field("player_gold_bag", &QuestTracker::player_gold_bag);
}

}  // namespace game
