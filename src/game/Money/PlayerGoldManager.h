#pragma once
// The wallet of gold and dungeon tickets. The save step reads both amounts;
// the earning and spending rules join it with the economy's own code.

#include "engine/core/Component.h"

namespace game {

class PlayerGoldManager final : public engine::Component {
 public:
  int current_gold = 0;
  int current_ticket = 0;
};

}  // namespace game
