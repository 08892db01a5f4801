/*
 * Moves a weapon through two separate states: equipped into this slot, and taken in hand.
 * CanEquipWeapon and UnequipWeapon change the first, SelectThisWeapon and DeSelectThisWeapon the
 * second, and WeaponUIClick decides which of the latter a tap needs. The slots share the manager's
 * selectedSlotNow and isDelaying and the player's Entity_weaponHolding; a tap acts only when the
 * selected slot and the held weapon are both set or both empty.
 */
#include "HUD/WeaponSlotUI.h"

#include "EntityBase.h"
#include "HUD/DynamicSkill.h"
#include "HUD/UI_WeaponMastery.h"
#include "HUD/WeaponSlotUIManager.h"
#include "Weapons/WeaponBase.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace game {

void WeaponSlotUI::Describe(engine::TypeBuilder<WeaponSlotUI>& type) {
  type.Field("weaponSlotUIManager", &WeaponSlotUI::weaponSlotUIManager)
      .Field("ui_weapon_mastery", &WeaponSlotUI::ui_weapon_mastery)
      .Field("slot_number", &WeaponSlotUI::slot_number)
      .AtLeast(0.0)
      .Field("playerCharacter", &WeaponSlotUI::playerCharacter)
      .Field("skillFirst", &WeaponSlotUI::skillFirst)
      .Field("skillSecond", &WeaponSlotUI::skillSecond)
      .Field("skillUltimate", &WeaponSlotUI::skillUltimate)
      .Field("normalAttack", &WeaponSlotUI::normalAttack)
      .Field("childHud_button", &WeaponSlotUI::childHud_button)
      .Field("image_selected", &WeaponSlotUI::image_selected)
      .Field("weapon_icon", &WeaponSlotUI::weapon_icon)
      .Field("isDoingSwitch", &WeaponSlotUI::isDoingSwitch)
      .RuntimeState("weapon", &WeaponSlotUI::weapon)
      .Operation("WeaponUIClick", &WeaponSlotUI::WeaponUIClick);
}

WeaponButtons WeaponSlotUI::Buttons() const {
  // The order must match what WeaponButtons expects: attack, first, second, ultimate. All four
  // have the same type, so a swapped pair would still compile.
  return {normalAttack.Get(), skillFirst.Get(), skillSecond.Get(), skillUltimate.Get()};
}

void WeaponSlotUI::Start() {
  if (!weapon && childHud_button) childHud_button->SetActive(false);
  // On an empty slot this also clears the player's held weapon, so the hand starts empty.
  DeSelectThisWeapon(-1.0f);
}

void WeaponSlotUI::ShowMastery(bool shown) {
  if (ui_weapon_mastery) ui_weapon_mastery->GetGameObject().SetActive(shown);
}

// The flag lives on the manager, so the lock covers taps on all its slots. A delay of 0.5 s locks
// them for 0.7 s, as kExtraTapLock adds 0.2 s. The callback captures the manager reference and
// checks it again when it fires.
void WeaponSlotUI::LockTaps(float time_delay) {
  if (!weaponSlotUIManager) return;
  weaponSlotUIManager->isDelaying = true;
  CallAfter(time_delay + kExtraTapLock, [manager = weaponSlotUIManager] {
    if (manager) manager->isDelaying = false;
  });
}

void WeaponSlotUI::WeaponUIClick() {
  if (!weapon || !weapon->weaponBase || isDoingSwitch || !playerCharacter || !weaponSlotUIManager) return;
  if (weaponSlotUIManager->isDelaying) return;
  WeaponObjectPart* held = playerCharacter->Entity_weaponHolding.Get();
  WeaponSlotUI* selected = weaponSlotUIManager->selectedSlotNow.Get();
  if (!held && !selected) {
    SelectThisWeapon(-1.0f);
    weaponSlotUIManager->selectedSlotNow = this;
  } else if (held && selected) {
    // The weapon types are compared, not the slots: a tap on a weapon of the type already in hand
    // puts it away. With a sword in hand, a tap on the fruit slot finds a different type and takes
    // the switch branch.
    if (held->weaponBase && held->weaponBase->weaponType == weapon->weaponBase->weaponType) {
      DeSelectThisWeapon(-1.0f);
      weaponSlotUIManager->selectedSlotNow = nullptr;
    } else {
      // One tap switches: the old weapon goes away before the new one comes.
      selected->DeSelectThisWeapon(-1.0f);
      SelectThisWeapon(-1.0f);
      weaponSlotUIManager->selectedSlotNow = this;
    }
  }
  // A held weapon without a selected slot, or the reverse: not a state a tap
  // can resolve, so it is ignored.
}

// Leaves selectedSlotNow to the caller, which must set it along with this call; the same holds for
// DeSelectThisWeapon.
void WeaponSlotUI::SelectThisWeapon(float time_delay) {
  if (!weapon || !weapon->weaponBase) return;
  // The delayed hold is not used by the game: a delay only locks taps.
  if (time_delay > 0.0f) LockTaps(time_delay);
  weapon->weaponBase->HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, Buttons(), true, -1.0f);
  ShowMastery(true);
  if (ui_weapon_mastery) {
    ui_weapon_mastery->DrawWeaponMastery(weapon->WeaponMasteryLevelCurrent(), weapon->WeaponExpCurrent(),
                                         weapon->WeaponExpNextLevel());
  }
  if (image_selected) image_selected->SetActive(true);
}

void WeaponSlotUI::DeSelectThisWeapon(float time_delay) {
  if (!weapon || !weapon->weaponBase) {
    // With no usable weapon there is nothing to unhold, so only the player's reference is cleared.
    if (playerCharacter) playerCharacter->Entity_weaponHolding = nullptr;
    return;
  }
  if (time_delay > 0.0f) LockTaps(time_delay);
  weapon->weaponBase->UnholdWeapon(*weapon, Buttons(), true, -1.0f);
  ShowMastery(false);
  if (image_selected) image_selected->SetActive(false);
}

engine::Routine WeaponSlotUI::DelayActiveImageSelected() {
  co_await WFS_DelayActiveSelectedImage;
  if (image_selected) image_selected->SetActive(true);
}

// Checks and equips in one call. Both refusals come before the first change, so a false result
// leaves the old weapon in place.
bool WeaponSlotUI::CanEquipWeapon(WeaponObjectPart* newWeapon) {
  if (!newWeapon || !newWeapon->weaponBase) return false;
  if (newWeapon->weaponBase->WeaponSlotIndex != slot_number) return false;
  if (weapon) {
    UnequipWeapon();
    // UnequipWeapon hides the selection image only if the old weapon was in hand; here it is
    // hidden in either case.
    if (image_selected) image_selected->SetActive(false);
  }
  // Must follow UnequipWeapon, which hides this button; in the other order a replaced weapon would
  // leave its slot without one.
  if (childHud_button) childHud_button->SetActive(true);
  weapon = newWeapon;
  newWeapon->weaponBase->EquipWeapon(*newWeapon);
  if (playerCharacter && newWeapon->GetWeaponAttributeAffect() == AttributeName::Fruit) {
    playerCharacter->IsFruitEater = true;
    // A player already in water when the fruit is equipped starts taking water damage at once and
    // stops restoring. Replacing one fruit by another in water first undoes this in UnequipWeapon
    // and then starts it again here.
    if (playerCharacter->InWater) {
      playerCharacter->StartWaterDamage();
      playerCharacter->StopRestore();
    }
  }
  newWeapon->SetValueAffectAttribute();
  newWeapon->UpdateCurrentValue();
  return true;
}

bool WeaponSlotUI::UnequipWeapon() {
  if (!weapon) return false;
  WeaponObjectPart& old = *weapon;
  // The hand and the manager's selection are cleared only if this slot's weapon is the one held,
  // so unequipping it leaves another slot's weapon in hand and selected.
  if (playerCharacter && playerCharacter->Entity_weaponHolding.Get() == &old) {
    playerCharacter->Entity_weaponHolding = nullptr;
    if (old.weaponBase) old.weaponBase->UnholdWeapon(old, Buttons(), true, -1.0f);
    if (weaponSlotUIManager) weaponSlotUIManager->selectedSlotNow = nullptr;
    ShowMastery(false);
    if (image_selected) image_selected->SetActive(false);
  }
  if (playerCharacter && old.GetWeaponAttributeAffect() == AttributeName::Fruit) {
    if (playerCharacter->InWater) {
      playerCharacter->StopWaterDamage();
      playerCharacter->StartRestore();
    }
    playerCharacter->IsFruitEater = false;
  }
  if (old.weaponBase) old.weaponBase->UnequipWeapon(old);
  // Cleared only after the unhold, the fruit effects and the weapon's own UnequipWeapon, which all
  // still need the old weapon.
  weapon = nullptr;
  if (childHud_button) childHud_button->SetActive(false);
  return true;
}

}  // namespace game
