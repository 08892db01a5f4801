/*
 * Applies debug edits from on-screen controls directly to live game objects. An edit looks up its
 * control where it has one, reads the number or switch state, looks up the target and then writes;
 * a step that fails ends the edit with nothing changed. The number edits share ReadInt, and the
 * build switches share SetFlag. The code makes no save call of its own.
 */
#include "_GameManagers/CheatMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

// There are two ways to get false: an unset field is logged, while text that does not parse is
// passed back silently from TryGetInt. Callers must leave on false, because their local still
// holds its starting 0 and would otherwise be written to the target. No range is applied here.
bool CheatMenu::ReadInt(const engine::Ref<engine::InputField>& field, const char* fieldName, int& value) const {
  const engine::InputField* input = field.Get();
  if (!input) {
    engine::Log::Warning("CheatMenu '{}': field '{}' is not set", GetGameObject().GetName(), fieldName);
    return false;
  }
  return input->TryGetInt(value);
}

// Returns null after logging which operation asked, so callers only need to test the pointer.
PlayerCharacter* CheatMenu::Player(const char* operation) const {
  PlayerCharacter* p = player.Get();
  if (!p) engine::Log::Warning("CheatMenu '{}': {} needs field 'player'", GetGameObject().GetName(), operation);
  return p;
}

// The member pointer picks which switch is written, so one body serves all four toggles. The state
// is copied rather than flipped, so calling it twice with the same toggle gives the same result.
void CheatMenu::SetFlag(const engine::Ref<engine::Toggle>& toggle, const char* toggleName, bool CreativeBuild::*flag) {
  const engine::Toggle* control = toggle.Get();
  if (!control) {
    engine::Log::Warning("CheatMenu '{}': field '{}' is not set", GetGameObject().GetName(), toggleName);
    return;
  }
  CreativeBuild* build = CreativeBuild::instance.Get();
  if (!build) {
    engine::Log::Warning("CheatMenu '{}': no CreativeBuild for switch '{}'", GetGameObject().GetName(), toggleName);
    return;
  }
  build->*flag = control->GetIsOn();
}

void CheatMenu::ChangeGold() {
  int gold = 0;
  if (!ReadInt(gold_input, "gold_input", gold)) return;
  // The wallet is looked up after the number, so unusable input leaves before any warning about
  // the wallet.
  PlayerGoldManager* wallet = playerGoldManager.Get();
  if (!wallet) {
    engine::Log::Warning("CheatMenu '{}': ChangeGold needs field 'playerGoldManager'", GetGameObject().GetName());
    return;
  }
  // Gold goes through the wallet's own method, whereas level, experience and stat points below are
  // plain field writes.
  wallet->RewriteCurrentGold(gold);
}

void CheatMenu::ChangeLevel() {
  int level = 0;
  if (!ReadInt(player_level_input, "player_level_input", level)) return;
  // Only the level field changes. Going from 3 to 10 here grants no stat points and leaves the
  // experience as it was.
  if (PlayerCharacter* p = Player("ChangeLevel")) p->_levelCurrent = level;
}

void CheatMenu::ChangeExp() {
  int exp = 0;
  if (!ReadInt(player_exp_input, "player_exp_input", exp)) return;
  // A bare assignment: no level-up check runs here, however large the number is.
  if (PlayerCharacter* p = Player("ChangeExp")) p->_expCurrent = exp;
}

void CheatMenu::ChangeStatPoints() {
  int points = 0;
  if (!ReadInt(player_stat_point_input, "player_stat_point_input", points)) return;
  if (PlayerCharacter* p = Player("ChangeStatPoints")) p->_statPointAvailable = points;
}

// Sets the mastery level and passes 0 as the experience, so progress towards the next level starts
// over.
void CheatMenu::ChangeWeaponMastery() {
  int level = 0;
  if (!ReadInt(player_weapon_mastery_input, "player_weapon_mastery_input", level)) return;
  // No selected slot: nothing to change.
  if (WeaponObjectPart* weapon = selectedSlotWeapon.Get()) weapon->RewriteWeaponMasteryLevelExp(level, 0);
}

// The string is only for the log; the member pointer decides which flag changes, so the two must
// be kept in step.
void CheatMenu::ToggleNoRewardAds() { SetFlag(no_reward_ads, "no_reward_ads", &CreativeBuild::isNoadsReward); }
void CheatMenu::ToggleNoCD() { SetFlag(no_cd, "no_cd", &CreativeBuild::isNoCooldown); }
void CheatMenu::ToggleNoMana() { SetFlag(no_mana, "no_mana", &CreativeBuild::isNoMana); }
void CheatMenu::ToggleVisualSearch() { SetFlag(visual_search, "visual_search", &CreativeBuild::isVisualSearchRange); }

// Acts as a press of the hide button itself. No toggle is read, so the result depends on the state
// that button keeps.
void CheatMenu::ToggleHideUI() {
  InvisibleButtonOutside* button = invisibleButton.Get();
  if (!button) {
    engine::Log::Warning("CheatMenu '{}': ToggleHideUI needs field 'invisibleButton'", GetGameObject().GetName());
    return;
  }
  button->ButtonPress();
}

void CheatMenu::ToggleAllTeleport() {
  const engine::Toggle* control = unlock_teleport.Get();
  if (!control) {
    engine::Log::Warning("CheatMenu '{}': field 'unlock_teleport' is not set", GetGameObject().GetName());
    return;
  }
  // Switching off leaves the islands as they are: unlocking is one-way.
  if (!control->GetIsOn()) return;
  // Looked up only once the switch is known to be on, so switching off never warns about a missing
  // location list.
  AllLocations* locations = allLocations.Get();
  if (!locations) {
    engine::Log::Warning("CheatMenu '{}': ToggleAllTeleport needs field 'allLocations'", GetGameObject().GetName());
    return;
  }
  // Empty entries are skipped, so one unset detector does not stop the others from being unlocked.
  for (const auto& ref : locations->island_collider_detectors) {
    if (IslandDetector* detector = ref.Get()) detector->isUnlocked = true;
  }
}

// The strings are the names by which data and bound controls find these members; renaming a C++
// member is harmless as long as its string stays.
void CheatMenu::Describe(engine::TypeBuilder<CheatMenu>& type) {
  type.Field("playerGoldManager", &CheatMenu::playerGoldManager)
      .Field("player", &CheatMenu::player)
      .Field("selectedSlotWeapon", &CheatMenu::selectedSlotWeapon)
      .Field("invisibleButton", &CheatMenu::invisibleButton)
      .Field("allLocations", &CheatMenu::allLocations)
      .Field("gold_input", &CheatMenu::gold_input)
      .Field("player_level_input", &CheatMenu::player_level_input)
      .Field("player_exp_input", &CheatMenu::player_exp_input)
      .Field("player_weapon_mastery_input", &CheatMenu::player_weapon_mastery_input)
      .Field("player_stat_point_input", &CheatMenu::player_stat_point_input)
      .Field("no_reward_ads", &CheatMenu::no_reward_ads)
      .Field("no_cd", &CheatMenu::no_cd)
      .Field("no_mana", &CheatMenu::no_mana)
      .Field("visual_search", &CheatMenu::visual_search)
      .Field("unlock_teleport", &CheatMenu::unlock_teleport)
      .Operation("ChangeGold", &CheatMenu::ChangeGold)
      .Operation("ChangeLevel", &CheatMenu::ChangeLevel)
      .Operation("ChangeExp", &CheatMenu::ChangeExp)
      .Operation("ChangeStatPoints", &CheatMenu::ChangeStatPoints)
      .Operation("ChangeWeaponMastery", &CheatMenu::ChangeWeaponMastery)
      .Operation("ToggleNoRewardAds", &CheatMenu::ToggleNoRewardAds)
      .Operation("ToggleNoCD", &CheatMenu::ToggleNoCD)
      .Operation("ToggleNoMana", &CheatMenu::ToggleNoMana)
      .Operation("ToggleVisualSearch", &CheatMenu::ToggleVisualSearch)
      .Operation("ToggleHideUI", &CheatMenu::ToggleHideUI)
      .Operation("ToggleAllTeleport", &CheatMenu::ToggleAllTeleport);
}

}  // namespace game
