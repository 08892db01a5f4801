#pragma once
// The one active quest. Kills by the player are reported here, and its wallet
// receives the kill gold; the quest rules join it with the quests' own code.

#include "Money/PlayerGoldManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>

namespace game {

class QuestTracker : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<QuestTracker>& type);
  engine::Ref<PlayerGoldManager> player_gold_bag;

  virtual void EntityKill(const std::string& /*entity_name*/) {}
};

}  // namespace game
