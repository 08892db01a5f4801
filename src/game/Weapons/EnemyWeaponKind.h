#pragma once
// What the enemy and boss weapon kinds share: one to three skill definitions,
// one runtime object each for the holder, always free of mana; the
// controller the holder switches to; animation numbers mapped to states with
// a 0.1 s cross-fade. No HUD buttons, no model moves. The holder's attack
// speed is written into the normal-attack definition, a data asset shared by
// every user of it: the last enemy whose stats are applied decides it.

#include "Weapons/WeaponBase.h"

#include <span>
#include <string_view>

namespace game {

class EnemyWeaponKind : public WeaponBase {
 public:
  static void Describe(engine::TypeBuilder<EnemyWeaponKind>& type);
  static constexpr float kCrossfadeSeconds = 0.1f;

  engine::Ref<CharacterControllerScriptBase> _unique_animatorController;
  engine::Ref<SkillBase> _normalAttack;
  // Read from `_skillFirst`, or `_firstSkill` for the kinds that name it so.
  engine::Ref<SkillBase> _skillFirst;
  engine::Ref<SkillBase> _skillSecond;

  virtual WeaponType KindType() const = 0;
  // How many of normal attack, first and second skill the kind lists.
  virtual size_t SkillCount() const = 0;
  virtual std::span<const std::string_view> AnimationStates() const = 0;
  // The state an animation number plays; empty outside the table.
  std::string_view StateFor(int animation_index) const;

  void InitAndAddToList(EntityBase& entity, WeaponObjectPart& weapon_object,
                        WeaponSkillDefinitions& Weapon_Skill_SO_List, WeaponSkillObjects& Weapon_Skill_SKOP_List,
                        const WeaponButtons& buttons) override;
  void InitWeapon(WeaponObjectPart& weapon_object, WeaponType& weaponType,
                  CharacterControllerScriptBase*& unique_animatorController) override;
  void PlayAnimationForSkill(EntityBase& entity, int animation_index, bool isCrossfade) override;
  float GetNormalAttackAnimationFullEndTime() const override;
  void SetNormalAttackAnimationFullEndTime(float new_end_time) override;
};

}  // namespace game
