/*
 * Keeps the state of one carried weapon: its mastery level and experience, the damage that follows
 * from them, and its skills. Awake prepares the object through its definition, which calls back
 * into Initiate; Start then fills the skill lists and computes the values. Later changes of
 * mastery run the same chain: attribute bonus first, then damage and the experience needed for the
 * next level, then the mastery display. A player's weapon goes through all of it, while other
 * holders' weapons skip the damage and experience steps.
 */
#include "Weapons/WeaponObjectPart.h"

#include "EntityBase.h"
#include "HUD/DynamicSkill.h"
#include "HUD/PlayerSkillButtonManager.h"
#include "HUD/UI_WeaponMastery.h"
#include "Skills/SkillBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace game {

void WeaponObjectPart::Describe(engine::TypeBuilder<WeaponObjectPart>& type) {
  type.Field("weaponBase", &WeaponObjectPart::weaponBase)
      .Field("ui_weapon_mastery", &WeaponObjectPart::ui_weapon_mastery)
      .Field("skillbtns", &WeaponObjectPart::skillbtns)
      .Field("entity", &WeaponObjectPart::entity)
      .Field("is_player_weapon", &WeaponObjectPart::is_player_weapon)
      .Field("SubWeaponTransform", &WeaponObjectPart::SubWeaponTransform)
      .Field("SubWeaponTransform_2", &WeaponObjectPart::SubWeaponTransform_2)
      .Field("weaponBaseDamage", &WeaponObjectPart::weaponBaseDamage)
      .AtLeast(0.0)
      .Field("weaponTransform", &WeaponObjectPart::weaponTransform)
      .Field("weaponModel", &WeaponObjectPart::weaponModel)
      .Field("_weaponMasteryLevelCurrent", &WeaponObjectPart::_weaponMasteryLevelCurrent)
      .Field("_weaponExpCurrent", &WeaponObjectPart::_weaponExpCurrent)
      .RuntimeState("value_affect_attribute", &WeaponObjectPart::value_affect_attribute)
      .RuntimeState("weaponCurrentDamage", &WeaponObjectPart::weaponCurrentDamage)
      .RuntimeState("weaponCurrentNextLevelExp", &WeaponObjectPart::weaponCurrentNextLevelExp);
}

// Level raised to 2.23, plus 69, with the fraction dropped: level 1 needs 70 and level 2 needs 73
// (73.69 cut down). The level must not be negative, as pow has no real result for a negative base
// with this exponent.
int WeaponObjectPart::NextLevelExp(int masteryLevel) {
  // Single precision on purpose: the table players know comes from it.
  const float need = std::pow(static_cast<float>(masteryLevel), 2.23f) + 69.0f;
  return static_cast<int>(need);
}

int WeaponObjectPart::ClampSavedMasteryLevel(int level) { return std::clamp(level, 1, kMasteryLevelReachable); }

WeaponButtons WeaponObjectPart::Buttons() const {
  if (!is_player_weapon || !skillbtns) return {};
  // Filled by position, so the order has to match the fields of WeaponButtons.
  return {skillbtns->attack_btn.Get(), skillbtns->first_skill_btn.Get(), skillbtns->second_skill_btn.Get(),
          skillbtns->ultimate_skill_btn.Get()};
}

// Without a definition awoken_ stays false, which lets Start do the preparation if one has been
// assigned by then.
void WeaponObjectPart::Awake() {
  if (weaponBase) {
    weaponBase->BaseAwake(entity.Get(), *this);
    awoken_ = true;
  }
}

void WeaponObjectPart::Start() {
  if (!weaponBase) {
    engine::Log::Error("{}: WeaponObjectPart, field 'weaponBase': no weapon definition; the weapon is switched off",
                       GetGameObject().GetName());
    return;
  }
  // Set after creation (weapons made in code): initialise it now.
  if (!awoken_) {
    weaponBase->BaseAwake(entity.Get(), *this);
    awoken_ = true;
  }
  // Runs after BaseAwake, since the damage computed here uses the attribute and bonus set there.
  InitWeapon();
}

// Called from WeaponBase::BeforeInitWeapon, once the kind has written its type. Weapons of other
// holders keep the attribute they have.
void WeaponObjectPart::Initiate() {
  if (!is_player_weapon || !weaponBase) return;
  weaponAttributeName = WeaponBase::GetWeaponTypeAttribute(weaponBase->weaponType, weaponAttributeName);
  SetValueAffectAttribute();
}

// Empties both skill lists before the definition fills them, so a repeated call leaves no old
// entries. The level is raised to at least 1 before the next-level experience is derived from it.
void WeaponObjectPart::InitWeapon() {
  Weapon_Skill_SO_List = {};
  Weapon_Skill_SKOP_List = {};
  if (weaponBase && entity) {
    weaponBase->InitAndAddToList(*entity, *this, Weapon_Skill_SO_List, Weapon_Skill_SKOP_List, Buttons());
  }
  if (is_player_weapon) SetDefaultValue();
  UpdateCurrentValue();
}

void WeaponObjectPart::SetDefaultValue() {
  if (_weaponMasteryLevelCurrent <= 0) _weaponMasteryLevelCurrent = 1;
}

// Stores the whole-number bonus that UpdateCurrentValue adds to the stat points, so it has to run
// first. A holder that is missing or not a player gets 0. The mastery / 4 part steps up every
// fourth level: mastery 7 adds 1, mastery 8 adds 2.
void WeaponObjectPart::SetValueAffectAttribute() {
  if (!entity || !entity->IsPlayer) {
    value_affect_attribute = 0;
    return;
  }
  const int level = entity->LevelCurrent();
  const int mastery = _weaponMasteryLevelCurrent;
  const float bonus = static_cast<float>(level * (mastery / kMasteryLevelMax)) * 0.1f + static_cast<float>(mastery / 4);
  value_affect_attribute = static_cast<int>(bonus);
}

void WeaponObjectPart::UpdateCurrentValue() {
  if (!is_player_weapon) return;
  const int points = entity ? entity->GetStatPointByAttributeName(weaponAttributeName, false) : 0;
  // Bonus and points are added before the integer halving: base 20, bonus 2 and 11 points give 20
  // + 13 / 2 = 26.
  weaponCurrentDamage = weaponBaseDamage + (value_affect_attribute + points) / 2;
  weaponCurrentNextLevelExp = NextLevelExp(_weaponMasteryLevelCurrent);
}

void WeaponObjectPart::WeaponUpdate() {
  SetValueAffectAttribute();
  UpdateCurrentValue();
}

void WeaponObjectPart::DrawMastery() {
  if (ui_weapon_mastery) {
    ui_weapon_mastery->DrawWeaponMastery(_weaponMasteryLevelCurrent, _weaponExpCurrent, weaponCurrentNextLevelExp);
  }
}

// At level 1 with 60 experience, a gain of 9 makes 69 and stays below the 70 needed; a gain of 10
// reaches it and gives level 2 with 0 experience. A gain of zero or less only redraws the display.
void WeaponObjectPart::AddExpMasteryWeapon(int exp) {
  if (!is_player_weapon) return;
  if (exp > 0) {
    if (_weaponExpCurrent + exp < weaponCurrentNextLevelExp) {
      _weaponExpCurrent += exp;
    } else if (_weaponMasteryLevelCurrent + 1 >= kMasteryLevelMax) {
      _weaponExpCurrent = 0;
    } else {
      // One level per gain at most; the excess is not carried over.
      ++_weaponMasteryLevelCurrent;
      _weaponExpCurrent = 0;
      MasteryLevelUp();
    }
  }
  DrawMastery();
}

void WeaponObjectPart::MasteryLevelUp() {
  SetValueAffectAttribute();
  UpdateCurrentValue();
  if (!is_player_weapon) return;
  DrawMastery();
  // Skills unlock by level, so the buttons are refreshed once the new level is in place.
  if (skillbtns) skillbtns->UpdateAllSkillUnlock();
}

// Stores both values unchecked; RestoreSavedMastery is the entry that limits them first. The
// recalculation precedes the drawing because the display shows the next-level experience.
void WeaponObjectPart::RewriteWeaponMasteryLevelExp(int level, int exp) {
  _weaponMasteryLevelCurrent = level;
  _weaponExpCurrent = exp;
  SetValueAffectAttribute();
  UpdateCurrentValue();
  DrawMastery();
}

void WeaponObjectPart::RestoreSavedMastery(int level, int exp, const std::string& savedId) {
  const int loadedLevel = ClampSavedMasteryLevel(level);
  // Checked against the limited level, not the saved one: saved level 0 with 75 experience becomes
  // level 1, where 75 is not below 70, so the experience is reset to 0.
  const int loadedExp = exp >= 0 && exp < NextLevelExp(loadedLevel) ? exp : 0;
  if (loadedLevel != level || loadedExp != exp) {
    engine::Log::Warning(
        "player record, weapon '{}': saved mastery level {} with {} experience is outside what play "
        "reaches; loaded as level {} with {}",
        savedId, level, exp, loadedLevel, loadedExp);
  }
  RewriteWeaponMasteryLevelExp(loadedLevel, loadedExp);
}

// Turns a skill's 1-based order into a list position. When a normal combo attack fills position 0,
// orders 1 and 2 map to positions 1 and 2, and order 3 gives an empty string. Otherwise orders 1
// to 3 map to positions 0 to 2. An empty position also gives an empty string.
std::string WeaponObjectPart::GetSkillString(bool isGetSkillName, int order) const {
  const SkillBase* first = Weapon_Skill_SO_List[0].Get();
  int position = -1;
  if (first && first->isNormalComboAttack) {
    if (order == 1 || order == 2) position = order;
  } else if (order >= 1 && order <= 3) {
    position = order - 1;
  }
  if (position < 0) return {};
  const SkillBase* definition = Weapon_Skill_SO_List[static_cast<size_t>(position)].Get();
  if (!definition) return {};
  return isGetSkillName ? definition->skill_name : std::to_string(definition->skill_level_unlock);
}

}  // namespace game
