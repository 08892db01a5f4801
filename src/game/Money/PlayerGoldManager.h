#pragma once
// The wallet of gold and dungeon tickets. The save step reads both amounts;
// the earning and spending rules join it with the economy's own code.

#include "Money/GoldChangeReason.h"
#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class PlayerGoldManager : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerGoldManager>& type);
  int current_gold = 0;
  int current_ticket = 0;
  static constexpr int max_gold = 999'999'999;
  static constexpr int max_ticket = 9'999;

  // Sets the gold outright: no bound, no analytics (the saved balance at load,
  // the debug table). The HUD gold texts are redrawn by the wallet's own code.
  void RewriteCurrentGold(int new_number) { current_gold = new_number; }
  void RewriteCurrentTicket(int new_number) { current_ticket = new_number; }

  // A change during play, kept within 0..max_gold. The currency analytics and
  // the HUD texts are added with the wallet's own code.
  virtual void AddPlayerGold(int gold, GoldChangeReason /*_reason*/) {
    const long long sum = static_cast<long long>(current_gold) + gold;
    current_gold = static_cast<int>(sum < 0 ? 0 : sum > max_gold ? max_gold : sum);
  }
};

}  // namespace game
