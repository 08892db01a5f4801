#pragma once
// The gorilla island boss's stunning ground area: whoever enters is stunned,
// damaged every 0.45 s and lifted a little every frame until the skill's
// full end.

#include "Hitbox/SphereSkill.h"
#include "Skills/SO_SkillType/DamagePerSecondSkill_SO.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Skills/SO_SkillType/KnockbackSkill_SO.h"
#include "Skills/SO_SkillType/StuntSkill_SO.h"
#include "Skills/SkillBase.h"

#include <memory>

namespace game {

class SO_BossKingGorilla_SkillFirst final : public SkillBase {
 public:
  static void Describe(engine::TypeBuilder<SO_BossKingGorilla_SkillFirst>& type);

  engine::Ref<DamageSkill_SO> damageType;
  engine::Ref<DamagePerSecondSkill_SO> damagePerSecondType;
  engine::Ref<KnockbackSkill_SO> knockbackType;
  engine::Ref<StuntSkill_SO> stuntType;
  engine::Vector3 Center{0, 0, 0};
  float Radius = 1.0f;

  const ColliderProperties* GetColliderProperties() override;
  std::vector<engine::Ref<SkillTypeBase_SO>> GetSkillTypes() const override;

 private:
  std::unique_ptr<SphereSkill> SphereSkill_;
};

}  // namespace game
