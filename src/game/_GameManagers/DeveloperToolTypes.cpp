#include "_GameManagers/DeveloperToolTypes.h"

#include "_GameManagers/CheatMenu.h"
#include "_GameManagers/CheatOpen.h"
#include "_GameManagers/DashMovestick.h"
#include "_GameManagers/InvisibleButtonOutside.h"
#include "_GameManagers/JumpMovestick.h"
#include "_GameManagers/KeyboardBoatMove.h"
#include "_GameManagers/KeyboardMovestick.h"
#include "_GameManagers/TopdownCamera.h"

namespace game {

void RegisterDeveloperToolTypes(engine::TypeRegistry& r) {
  // originAlpha is filled by the first press, never by data.
  r.RegisterComponent<InvisibleButtonOutside>("InvisibleButtonOutside")
      .Field("rootObjects", &InvisibleButtonOutside::rootObjects)
      .Field("skill_arrow", &InvisibleButtonOutside::skill_arrow)
      .Field("jumpButton", &InvisibleButtonOutside::jumpButton)
      .Field("i_jumpButton", &InvisibleButtonOutside::i_jumpButton)
      .Field("isOn", &InvisibleButtonOutside::isOn)
      .Field("isFirstPress", &InvisibleButtonOutside::isFirstPress)
      .Operation("ButtonPress", &InvisibleButtonOutside::ButtonPress);

  r.RegisterComponent<CheatOpen>("CheatOpen")
      .Field("cheat_menu", &CheatOpen::cheat_menu)
      .Operation("OpenCheat", &CheatOpen::OpenCheat)
      .Operation("CloseCheat", &CheatOpen::CloseCheat);

  using M = CheatMenu;
  r.RegisterComponent<M>("CheatMenu")
      .Field("playerGoldManager", &M::playerGoldManager)
      .Field("player", &M::player)
      .Field("selectedSlotWeapon", &M::selectedSlotWeapon)
      .Field("invisibleButton", &M::invisibleButton)
      .Field("allLocations", &M::allLocations)
      .Field("gold_input", &M::gold_input)
      .Field("player_level_input", &M::player_level_input)
      .Field("player_exp_input", &M::player_exp_input)
      .Field("player_weapon_mastery_input", &M::player_weapon_mastery_input)
      .Field("player_stat_point_input", &M::player_stat_point_input)
      .Field("no_reward_ads", &M::no_reward_ads)
      .Field("no_cd", &M::no_cd)
      .Field("no_mana", &M::no_mana)
      .Field("visual_search", &M::visual_search)
      .Field("unlock_teleport", &M::unlock_teleport)
      .Operation("ChangeGold", &M::ChangeGold)
      .Operation("ChangeLevel", &M::ChangeLevel)
      .Operation("ChangeExp", &M::ChangeExp)
      .Operation("ChangeStatPoints", &M::ChangeStatPoints)
      .Operation("ChangeWeaponMastery", &M::ChangeWeaponMastery)
      .Operation("ToggleNoRewardAds", &M::ToggleNoRewardAds)
      .Operation("ToggleNoCD", &M::ToggleNoCD)
      .Operation("ToggleNoMana", &M::ToggleNoMana)
      .Operation("ToggleVisualSearch", &M::ToggleVisualSearch)
      .Operation("ToggleHideUI", &M::ToggleHideUI)
      .Operation("ToggleAllTeleport", &M::ToggleAllTeleport);

  r.RegisterComponent<TopdownCamera>("TopdownCamera")
      .Field("topDownCamera", &TopdownCamera::topDownCamera)
      .Field("screenshotFileName", &TopdownCamera::screenshotFileName)
      .Field("superResolutionWidth", &TopdownCamera::superResolutionWidth)
      .Field("superResolutionHeight", &TopdownCamera::superResolutionHeight);

  r.RegisterComponent<DashMovestick>("DashMovestick");
  r.RegisterComponent<JumpMovestick>("JumpMovestick");
  r.RegisterComponent<KeyboardBoatMove>("KeyboardBoatMove");
  r.RegisterComponent<KeyboardMovestick>("KeyboardMovestick");
}

}  // namespace game
