#pragma once
// The debug table: rewrites gold, level, experience, stat points and weapon
// mastery, flips the debug switches, hides the HUD and unlocks every island.
// Each operation is bound to one control of the table; a number that does
// not parse as an integer is ignored.

#include "Environment/AllLocations.h"
#include "Human/Player/PlayerCharacter.h"
#include "Money/PlayerGoldManager.h"
#include "Weapons/WeaponObjectPart.h"
#include "_GameManagers/CreativeBuild.h"
#include "_GameManagers/InvisibleButtonOutside.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class CheatMenu final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CheatMenu>& type);
  engine::Ref<PlayerGoldManager> playerGoldManager;
  engine::Ref<PlayerCharacter> player;
  // The weapon of the weapon-slot manager's selected slot; empty while no slot
  // is selected. The slot manager keeps it current once it exists.
  engine::Ref<WeaponObjectPart> selectedSlotWeapon;
  engine::Ref<InvisibleButtonOutside> invisibleButton;
  engine::Ref<AllLocations> allLocations;

  engine::Ref<engine::InputField> gold_input;
  engine::Ref<engine::InputField> player_level_input;
  engine::Ref<engine::InputField> player_exp_input;
  engine::Ref<engine::InputField> player_weapon_mastery_input;
  engine::Ref<engine::InputField> player_stat_point_input;
  engine::Ref<engine::Toggle> no_reward_ads;
  engine::Ref<engine::Toggle> no_cd;
  engine::Ref<engine::Toggle> no_mana;
  engine::Ref<engine::Toggle> visual_search;
  engine::Ref<engine::Toggle> unlock_teleport;

  void ChangeGold();
  void ChangeLevel();
  void ChangeExp();
  void ChangeStatPoints();
  void ChangeWeaponMastery();
  void ToggleNoRewardAds();
  void ToggleNoCD();
  void ToggleNoMana();
  void ToggleVisualSearch();
  void ToggleHideUI();
  void ToggleAllTeleport();

 private:
  // The integer typed into `field`; false (nothing to do) when there is none.
  bool ReadInt(const engine::Ref<engine::InputField>& field, const char* fieldName, int& value) const;
  PlayerCharacter* Player(const char* operation) const;
  // Sets the debug flag `flag` of the build to the switch's state.
  void SetFlag(const engine::Ref<engine::Toggle>& toggle, const char* toggleName, bool CreativeBuild::*flag);
};

}  // namespace game
