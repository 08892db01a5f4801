/*
 * Turns an enemy weapon asset into runtime skill objects and plays its attack animations. A
 * concrete kind supplies its type, skill count and state table, and the methods here do the rest.
 * The definition and object lists run in parallel, so index i in both means the same skill.
 */
#include "Weapons/EnemyWeaponKind.h"

#include "EntityBase.h"
#include "Human/CharacterControllerScriptBase.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/animation/Animator.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void EnemyWeaponKind::Describe(engine::TypeBuilder<EnemyWeaponKind>& type) {
  type.Base<WeaponBase>()
      .Field("_unique_animatorController", &EnemyWeaponKind::_unique_animatorController)
      .Field("_normalAttack", &EnemyWeaponKind::_normalAttack);
}

std::string_view EnemyWeaponKind::StateFor(int animation_index) const {
  const std::span<const std::string_view> states = AnimationStates();
  // The sign is tested before the cast, because -1 as size_t would become a huge number.
  if (animation_index < 0 || static_cast<size_t>(animation_index) >= states.size()) return {};
  return states[static_cast<size_t>(animation_index)];
}

void EnemyWeaponKind::InitAndAddToList(EntityBase& entity, WeaponObjectPart& weapon_object,
                                       WeaponSkillDefinitions& Weapon_Skill_SO_List,
                                       WeaponSkillObjects& Weapon_Skill_SKOP_List, const WeaponButtons& /*buttons*/) {
  const engine::Ref<SkillBase> listed[3] = {_normalAttack, _skillFirst, _skillSecond};
  // Clearing first leaves the slots past the kind's count empty instead of holding an earlier
  // weapon's definitions.
  Weapon_Skill_SO_List = {};
  // Capped at the three definitions listed above; a kind with count 2 lists the normal attack and
  // first skill only.
  const size_t count = SkillCount() < 3 ? SkillCount() : 3;
  for (size_t i = 0; i < count; ++i) Weapon_Skill_SO_List[i] = listed[i];
  for (size_t i = 0; i < count; ++i) {
    SkillBase* definition = Weapon_Skill_SO_List[i].Get();
    SkillBaseObjectPart* made =
        definition ? definition->InitSkillObject(&entity, nullptr, nullptr, nullptr, &weapon_object) : nullptr;
    if (made) made->mana_cost = 0;
    // A missing definition stores null here, replacing whatever the slot held; object slots from
    // count onward are not touched.
    Weapon_Skill_SKOP_List[i] = made;
  }
}

void EnemyWeaponKind::InitWeapon(WeaponObjectPart& /*weapon_object*/, WeaponType& type,
                                 CharacterControllerScriptBase*& controller) {
  type = KindType();
  controller = _unique_animatorController.Get();
}

void EnemyWeaponKind::PlayAnimationForSkill(EntityBase& entity, int animation_index, bool isCrossfade) {
  const std::string_view state = StateFor(animation_index);
  // An unknown animation number or a holder without an animator leaves the current animation
  // running.
  if (state.empty() || !entity.animator) return;
  if (isCrossfade) {
    entity.animator->CrossFadeInFixedTime(state, kCrossfadeSeconds);
  } else {
    entity.animator->Play(state);
  }
}

float EnemyWeaponKind::GetNormalAttackAnimationFullEndTime() const {
  // Without a normal attack there is no time to report, and -1 says so.
  return _normalAttack ? _normalAttack->animation_fullEnd_time : -1.0f;
}

void EnemyWeaponKind::SetNormalAttackAnimationFullEndTime(float new_end_time) {
  // The base call comes before the check, so it runs even when no normal attack is linked.
  WeaponBase::SetNormalAttackAnimationFullEndTime(new_end_time);
  if (!_normalAttack) return;
  _normalAttack->animation_fullEnd_time = new_end_time;
  _normalAttack->animation_end_time = new_end_time;
}

}  // namespace game
