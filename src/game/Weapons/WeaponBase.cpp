/*
 * Runs the steps shared by all weapon kinds: preparing a weapon object for its holder, taking it
 * in hand, putting it away, and showing or hiding its models. Taking in hand and putting away
 * update the hold serial, the holder's current weapon, the skill buttons and the animator
 * controller, then leave the model move to a virtual hook. The definition is a shared asset, so
 * what belongs to one carried weapon is kept in WeaponObjectPart.
 */
#include "Weapons/WeaponBase.h"

#include "EntityBase.h"
#include "Human/CharacterControllerScriptBase.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {
namespace {

// Takes a Ref and tests it after the wait, because the animator may be gone by the next frame.
ENGINE_NO_COVERAGE engine::Routine ClearWaterSwitchNextFrame(engine::Ref<engine::Animator> animator) {
  co_await engine::NextFrame{};
  if (animator) animator->SetBool("isChangeWeaponInWater", false);
}

}  // namespace

void WeaponBase::Describe(engine::TypeBuilder<WeaponBase>& type) {
  type.Field("weapon_ui_so", &WeaponBase::weapon_ui_so)
      .RuntimeState("WeaponSlotIndex", &WeaponBase::WeaponSlotIndex)
      .RuntimeState("isBaseAwake", &WeaponBase::isBaseAwake);
}

// Swords and guns share slot 1. There is no default case, so a compiler that checks enum switches
// can point out a type without a slot.
int WeaponBase::GetWeaponTypeSlot(WeaponType type) {
  switch (type) {
    case WeaponType::Hand:
      return 0;
    case WeaponType::Sword:
    case WeaponType::Gun:
      return 1;
    case WeaponType::Fruit:
      return 2;
  }
  return -1;
}

// WeaponObjectPart::Initiate passes its current attribute as the fallback, so an unknown type
// leaves that attribute unchanged.
AttributeName WeaponBase::GetWeaponTypeAttribute(WeaponType type, AttributeName fallback) {
  switch (type) {
    case WeaponType::Hand:
      return AttributeName::Melee;
    case WeaponType::Sword:
      return AttributeName::Sword;
    case WeaponType::Gun:
      return AttributeName::Gun;
    case WeaponType::Fruit:
      return AttributeName::Fruit;
  }
  return fallback;
}

void WeaponBase::BeforeInitWeapon(WeaponObjectPart& weapon_object, EntityBase* holder) {
  // The holder is stored before Initiate, which reads it to work out the mastery bonus; with no
  // holder the bonus is 0.
  weapon_object.entity = holder;
  weapon_object.Initiate();
}

void WeaponBase::BaseAwake(EntityBase* holder, WeaponObjectPart& weapon_object) {
  // The object's Initiate picks the damage attribute from the type, so the
  // kind's type is written before it runs, not after.
  CharacterControllerScriptBase* controller = unique_animatorController.Get();
  // InitWeapon takes a raw pointer by reference and may replace it, so a local copy goes in and is
  // written back to the Ref afterwards.
  InitWeapon(weapon_object, weaponType, controller);
  unique_animatorController = controller;
  BeforeInitWeapon(weapon_object, holder);
  // Comes after InitWeapon, which may have changed weaponType; a Sword gives slot 1.
  WeaponSlotIndex = GetWeaponTypeSlot(weaponType);
  isBaseAwake = true;
}

// Reads "Speed" before the swap and writes it back last, so the holder's movement value carries
// over to the new controller. Without an animator the controller change is still requested, but no
// parameters are touched.
void WeaponBase::SwitchController(EntityBase& holder, bool backToNormal, CharacterControllerScriptBase* controller) {
  engine::Animator* animator = holder.animator.Get();
  const float speed = animator ? animator->GetFloat("Speed") : 0.0f;
  holder.ChangeEntityAnimatorController(backToNormal, controller);
  if (!animator) return;
  if (holder.InWater) {
    animator->SetBool("InWater", true);
    animator->SetBool("isChangeWeaponInWater", true);
    // One frame is enough for the controller to pick its swimming state.
    holder.StartCoroutine(ClearWaterSwitchNextFrame(animator));
  } else {
    animator->SetBool("InWater", false);
  }
  animator->SetFloat("Speed", speed);
}

void WeaponBase::HoldWeapon(WeaponObjectPart& weapon_object, const WeaponSkillObjects& skills,
                            const WeaponButtons& buttons, bool isPlayerSkill, float time_delay) {
  EntityBase* holder = weapon_object.entity.Get();
  if (!holder) return;
  // Has to come before HoldWeaponObjectPrefab, which hands the serial to a delayed hold; noted
  // later, the change would cancel that very hold.
  weapon_object.NoteHoldChange();
  holder->Entity_weaponHolding = &weapon_object;
  if (isPlayerSkill) SetSkillSet(skills, buttons, isPlayerSkill);
  SwitchController(*holder, false, unique_animatorController.Get());
  if (time_delay < 0.0f) HoldWeaponObjectPrefab(weapon_object);
}

// Mirrors HoldWeapon, except that the hold change is noted even without a holder, so a delayed
// hold still waiting is cancelled in that case too.
void WeaponBase::UnholdWeapon(WeaponObjectPart& weapon_object, const WeaponButtons& buttons, bool isPlayerSkill,
                              float time_delay) {
  EntityBase* holder = weapon_object.entity.Get();
  weapon_object.NoteHoldChange();
  if (!holder) return;
  holder->Entity_weaponHolding = nullptr;
  if (isPlayerSkill) UnsetSkillSet(buttons, isPlayerSkill);
  SwitchController(*holder, true, nullptr);
  if (time_delay < 0.0f) UnholdWeaponObjectPrefab(weapon_object);
}

// Shows the models and places them in their put-away position. The holder's current weapon and
// controller stay as they are; HoldWeapon is what changes those.
void WeaponBase::EquipWeapon(WeaponObjectPart& weapon_object) {
  if (weapon_object.SubWeaponTransform) weapon_object.SubWeaponTransform->GetGameObject().SetActive(true);
  if (weapon_object.SubWeaponTransform_2) weapon_object.SubWeaponTransform_2->GetGameObject().SetActive(true);
  if (weapon_object.weaponModel) weapon_object.weaponModel->SetActive(true);
  UnholdWeaponObjectPrefab(weapon_object);
}

// Changes active flags only; parents and offsets stay until EquipWeapon places the models again.
void WeaponBase::UnequipWeapon(WeaponObjectPart& weapon_object) {
  if (weapon_object.SubWeaponTransform) weapon_object.SubWeaponTransform->GetGameObject().SetActive(false);
  if (weapon_object.SubWeaponTransform_2) weapon_object.SubWeaponTransform_2->GetGameObject().SetActive(false);
  if (weapon_object.weaponModel) weapon_object.weaponModel->SetActive(false);
}

}  // namespace game
