/*
 * Builds a player weapon's runtime skills, ties them to the HUD buttons and plays their
 * animations. InitAndAddToList makes the skill objects, and SetSkillSet later pairs them with the
 * definitions on the buttons, so the object list has to be filled first. Definitions, objects and
 * buttons share one order: normal attack, first skill, second skill, ultimate. Computer-driven
 * holders go through the same code but get no button links and pay no mana.
 */
#include "Weapons/PlayerWeaponKind.h"

#include "EntityBase.h"
#include "HUD/DynamicSkill.h"
#include "HUD/JoystickBase.h"
#include "Human/CharacterControllerScriptBase.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void PlayerWeaponKind::Describe(engine::TypeBuilder<PlayerWeaponKind>& type) {
  type.Base<WeaponBase>()
      .Field("_unique_animatorController", &PlayerWeaponKind::_unique_animatorController)
      .Field("_normalAttack", &PlayerWeaponKind::_normalAttack)
      .Field("_skillFirst", &PlayerWeaponKind::_skillFirst)
      .Field("_skillSecond", &PlayerWeaponKind::_skillSecond)
      .Field("_ultimate", &PlayerWeaponKind::_ultimate);
}

WeaponSkillDefinitions PlayerWeaponKind::Definitions() const {
  // A kind without an ultimate gets an empty fourth slot even if its asset links one, so no object
  // is made for it.
  return {_normalAttack, _skillFirst, _skillSecond, HasUltimate() ? _ultimate : engine::Ref<SkillBase>()};
}

void PlayerWeaponKind::InitAndAddToList(EntityBase& entity, WeaponObjectPart& weapon_object,
                                        WeaponSkillDefinitions& Weapon_Skill_SO_List,
                                        WeaponSkillObjects& Weapon_Skill_SKOP_List, const WeaponButtons& buttons) {
  Weapon_Skill_SO_List = Definitions();
  DynamicSkill* const slots[4] = {buttons.normalAttack, buttons.skillFirst, buttons.skillSecond, buttons.skillUltimate};
  for (size_t i = 0; i < 4; ++i) {
    SkillBase* definition = Weapon_Skill_SO_List[i].Get();
    // An empty slot is skipped without writing, so the object list keeps whatever the caller had
    // there.
    if (!definition) continue;
    if (entity.IsPlayer) {
      // The user is the one recorded on the button, as the HUD knows it.
      DynamicSkill* button = slots[i];
      // With no button for this slot the skill is still made, for the holder itself and without
      // HUD parts. Either way the player's mana cost stays as the definition made it.
      Weapon_Skill_SKOP_List[i] =
          button
              ? definition->InitSkillObject(button->entityUsingSkill.Get(), button->childHud_joystick.Get(),
                                            button->skill_cd_uiText.Get(), button->cooldownCover.Get(), &weapon_object)
              : definition->InitSkillObject(&entity, nullptr, nullptr, nullptr, &weapon_object);
    } else {
      SkillBaseObjectPart* made = definition->InitSkillObject(&entity, nullptr, nullptr, nullptr, &weapon_object);
      // Computer-driven holders use their skills for free.
      if (made) made->mana_cost = 0;
      Weapon_Skill_SKOP_List[i] = made;
    }
  }
}

void PlayerWeaponKind::InitWeapon(WeaponObjectPart& weapon_object, WeaponType& type,
                                  CharacterControllerScriptBase*& controller) {
  // Set first, because the fruit check below reads it back.
  type = KindType();
  controller = _unique_animatorController.Get();
  // A fruit sits in the left hand for the life of the weapon object.
  if (type == WeaponType::Fruit && weapon_object.weaponTransform && weapon_object.entity &&
      weapon_object.entity->holdingLeftHand) {
    weapon_object.weaponTransform->SetParent(weapon_object.entity->holdingLeftHand.Get(), true);
  }
}

PlayerWeaponKind::SkillAnimation PlayerWeaponKind::AnimationForSkill(int animation_index, bool isCrossfade) const {
  const std::span<const std::string_view> states = AnimationStates();
  // Negative numbers are ruled out before the cast to an unsigned type; an empty state tells
  // PlayAnimationForSkill to do nothing.
  if (animation_index < 0 || static_cast<size_t>(animation_index) >= states.size()) return {};
  // Both the caller and the kind must agree to a fade. For bare hands, limit 3 and 0.05 s, number
  // 3 fades over 0.05 s when asked, while number 4 gets 0 and starts at once. The default limit of
  // -1 rules out every valid number.
  const bool fades = isCrossfade && animation_index <= LastCrossfadeIndex();
  return {states[static_cast<size_t>(animation_index)], fades ? CrossfadeSeconds() : 0.0f};
}

void PlayerWeaponKind::PlayAnimationForSkill(EntityBase& entity, int animation_index, bool isCrossfade) {
  const SkillAnimation step = AnimationForSkill(animation_index, isCrossfade);
  if (step.state.empty() || !entity.animator) return;
  // A zero duration means a direct start, so a kind that raises its limit but leaves
  // CrossfadeSeconds at 0 still does not fade.
  if (step.crossfadeSeconds > 0.0f) {
    entity.animator->CrossFadeInFixedTime(step.state, step.crossfadeSeconds);
  } else {
    entity.animator->Play(step.state);
  }
}

void PlayerWeaponKind::SetSkillSet(const WeaponSkillObjects& Weapon_Skill_SKOP_List, const WeaponButtons& buttons,
                                   bool /*isPlayerSkill*/) {
  const WeaponSkillDefinitions definitions = Definitions();
  DynamicSkill* const slots[4] = {buttons.normalAttack, buttons.skillFirst, buttons.skillSecond, buttons.skillUltimate};
  // Three-skill kinds stop before index 3, leaving the ultimate button as it was.
  const size_t used = HasUltimate() ? 4 : 3;
  for (size_t i = 0; i < used; ++i) {
    // Definition and object are taken at the same index; an empty slot passes null to the button
    // for that part.
    if (slots[i]) slots[i]->ChangeSkill(definitions[i].Get(), Weapon_Skill_SKOP_List[i].Get());
  }
}

void PlayerWeaponKind::UnsetSkillSet(const WeaponButtons& buttons, bool /*isPlayerSkill*/) {
  DynamicSkill* const slots[4] = {buttons.normalAttack, buttons.skillFirst, buttons.skillSecond, buttons.skillUltimate};
  // Must match the range in SetSkillSet, so that the buttons released are the ones that were
  // bound.
  const size_t used = HasUltimate() ? 4 : 3;
  for (size_t i = 0; i < used; ++i) {
    if (slots[i]) slots[i]->ChangeSkill(true);
  }
}

float PlayerWeaponKind::GetNormalAttackAnimationFullEndTime() const {
  // The type is checked first, so a fruit answers -1 even when it has a normal attack linked.
  if (KindType() == WeaponType::Fruit || !_normalAttack) return -1.0f;
  return _normalAttack->animation_fullEnd_time;
}

}  // namespace game
