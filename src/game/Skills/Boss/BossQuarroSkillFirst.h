#pragma once
// The sword-wielding island boss's thrown projectile: it hits and knocks
// back whoever it touches along the skill's aim.

#include "Hitbox/SphereSkill.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Skills/SO_SkillType/KnockbackSkill_SO.h"
#include "Skills/SO_SkillType/ThrowingObjectSkill_SO.h"
#include "Skills/SkillBase.h"

#include <memory>

namespace game {

class BossQuarroSkillFirst final : public SkillBase {
 public:
  static void Describe(engine::TypeBuilder<BossQuarroSkillFirst>& type);

  engine::Ref<DamageSkill_SO> damageType;
  engine::Ref<KnockbackSkill_SO> knockbackType;
  engine::Ref<ThrowingObjectSkill_SO> throwingType;
  engine::Vector3 Center{0, 0, 0};
  float Radius = 1.0f;

  const ColliderProperties* GetColliderProperties() override;
  std::vector<engine::Ref<SkillTypeBase_SO>> GetSkillTypes() const override;

 private:
  std::unique_ptr<SphereSkill> SphereSkill_;
};

}  // namespace game
