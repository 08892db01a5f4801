#pragma once
// Bare hands' normal attack: the four-punch combo, a box in front of the user.

#include "Hitbox/BoxSkill.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Skills/SO_SkillType/KnockbackSkill_SO.h"
#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SkillBase.h"

#include <memory>

namespace game {

class H_Combat_SO_NormalAttack final : public SkillBase {
 public:
  static void Describe(engine::TypeBuilder<H_Combat_SO_NormalAttack>& type);

  engine::Ref<DamageSkill_SO> damageType;
  engine::Vector3 Center{0, 1, 0.8f};
  engine::Vector3 Size{1, 1, 1};

  const ColliderProperties* GetColliderProperties() override;
  std::vector<engine::Ref<SkillTypeBase_SO>> GetSkillTypes() const override;

 private:
  std::unique_ptr<BoxSkill> boxCollider;
};

}  // namespace game
