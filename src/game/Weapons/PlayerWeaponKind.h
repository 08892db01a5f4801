#pragma once
// What the player's weapon kinds share: the controller and skill
// definitions a kind asset references, making one runtime skill object per
// holder, binding them to the HUD buttons, and the kind's table of animation
// states. A kind supplies its type and its table.

#include "Weapons/WeaponBase.h"

#include <span>
#include <string_view>

namespace game {

class PlayerWeaponKind : public WeaponBase {
 public:
  static void Describe(engine::TypeBuilder<PlayerWeaponKind>& type);

  engine::Ref<CharacterControllerScriptBase> _unique_animatorController;
  engine::Ref<SkillBase> _normalAttack;
  engine::Ref<SkillBase> _skillFirst;
  engine::Ref<SkillBase> _skillSecond;
  // Four-skill kinds only; the others never touch the ultimate button.
  engine::Ref<SkillBase> _ultimate;

  // The state an animation number plays and how: a cross-fade of
  // `crossfadeSeconds`, or at once when that is 0. No state: plays nothing.
  struct SkillAnimation {
    std::string_view state;
    float crossfadeSeconds = 0.0f;
  };
  SkillAnimation AnimationForSkill(int animation_index, bool isCrossfade) const;

  virtual WeaponType KindType() const = 0;
  virtual bool HasUltimate() const { return false; }
  // State names by animation number.
  virtual std::span<const std::string_view> AnimationStates() const = 0;
  virtual float CrossfadeSeconds() const { return 0.0f; }
  // The highest number that cross-fades when asked; -1: none.
  virtual int LastCrossfadeIndex() const { return -1; }

  void InitAndAddToList(EntityBase& entity, WeaponObjectPart& weapon_object,
                        WeaponSkillDefinitions& Weapon_Skill_SO_List, WeaponSkillObjects& Weapon_Skill_SKOP_List,
                        const WeaponButtons& buttons) override;
  void InitWeapon(WeaponObjectPart& weapon_object, WeaponType& weaponType,
                  CharacterControllerScriptBase*& unique_animatorController) override;
  void PlayAnimationForSkill(EntityBase& entity, int animation_index, bool isCrossfade) override;
  void SetSkillSet(const WeaponSkillObjects& Weapon_Skill_SKOP_List, const WeaponButtons& buttons,
                   bool isPlayerSkill) override;
  void UnsetSkillSet(const WeaponButtons& buttons, bool isPlayerSkill) override;
  // The normal attack's full end; fruits report -1.
  float GetNormalAttackAnimationFullEndTime() const override;

 private:
  WeaponSkillDefinitions Definitions() const;
};

}  // namespace game
