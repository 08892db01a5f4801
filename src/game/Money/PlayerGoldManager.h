#pragma once
// The wallet of gold and dungeon tickets. The save step reads both amounts;
// the earning and spending rules join it with the economy's own code.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class PlayerGoldManager final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerGoldManager>& type);
  int current_gold = 0;
  int current_ticket = 0;

  // Sets the gold outright: no bound, no analytics (the saved balance at load,
  // the debug table). The HUD gold texts are redrawn by the wallet's own code.
  void RewriteCurrentGold(int new_number) { current_gold = new_number; }
};

}  // namespace game
