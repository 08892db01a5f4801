#pragma once
// Why gold changed; the value names leave the program as analytics text.

namespace game {

enum class GoldChangeReason {
  kill_enemy = 0,
  open_ads_chest = 1,
  travel = 2,
  buy_cosmetic = 3,
  buy_boat = 4,
  buy_npc_shop_item = 5,
  reset_stat = 6,
  completed_quest = 7,
  popup_inter_click = 8,
  reward_dungeon = 9,
};

}  // namespace game
