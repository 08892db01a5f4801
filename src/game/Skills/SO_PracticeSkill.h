#pragma once
// The practice strike: a plain sphere hit, the smallest complete definition
// (training dummies, tests, benches of the framework). With a damage module it
// is also the island enemies' punch.

#include "Hitbox/SphereSkill.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SkillBase.h"

#include <memory>

namespace game {

class SO_PracticeSkill final : public SkillBase {
 public:
  static void Describe(engine::TypeBuilder<SO_PracticeSkill>& type);

  engine::Ref<MovingSkill_SO> movingType;
  // Optional: without it the strike only counts its hits.
  engine::Ref<DamageSkill_SO> damageType;
  engine::Vector3 Center{0, 0, 0};
  float Radius = 1.0f;

  const ColliderProperties* GetColliderProperties() override;
  std::vector<engine::Ref<SkillTypeBase_SO>> GetSkillTypes() const override;

 private:
  std::unique_ptr<SphereSkill> sphereCollider;
};

}  // namespace game
