#pragma once
// Placement names the game passes to the ad manager with each request.

namespace game {

struct GlobalAdsPlaceName {
  static constexpr const char* Reward_CosmeticBuy = "reward_cosmetic_bought";
  static constexpr const char* Reward_BoatBuy = "reward_boat_bought";
  static constexpr const char* Reward_PopupInter = "reward_popup_inter";
  static constexpr const char* Banner_Top = "banner_top_center";
  static constexpr const char* AppOpen_Pause = "appOpen_game_pause";
  static constexpr const char* Interstitial = "interstitial";
};

}  // namespace game
