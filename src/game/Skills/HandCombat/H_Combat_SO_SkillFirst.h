/*
 * Ties together the modules for damage, movement and knockback with the box they act through, as
 * data that the skill's runtime object reads.
 */
#pragma once
// Bare hands' first skill: the tackle, a box pushed forward with its user.

#include "Hitbox/BoxSkill.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Skills/SO_SkillType/KnockbackSkill_SO.h"
#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SkillBase.h"

#include <memory>

namespace game {

class H_Combat_SO_SkillFirst final : public SkillBase {
 public:
  static void Describe(engine::TypeBuilder<H_Combat_SO_SkillFirst>& type);

  engine::Ref<DamageSkill_SO> damageType;
  engine::Ref<MovingSkill_SO> movingType;
  engine::Ref<KnockbackSkill_SO> knockbackType;
  engine::Vector3 Center{0, 1, 0.8f};
  engine::Vector3 Size{1, 1, 1};

  // Not const, since the first call may create the box; gives null while hitboxType is None.
  const ColliderProperties* GetColliderProperties() override;
  std::vector<engine::Ref<SkillTypeBase_SO>> GetSkillTypes() const override;

 private:
  // Empty until a hitbox is first requested, and freed together with this definition.
  std::unique_ptr<BoxSkill> boxCollider;
};

}  // namespace game
