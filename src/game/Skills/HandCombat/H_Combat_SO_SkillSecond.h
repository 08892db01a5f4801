/*
 * Pairs damage and knockback modules with a lazily built sphere, which the smash's runtime object
 * uses for its impact.
 */
#pragma once
// Bare hands' second skill: the ground smash, a sphere around the user.

#include "Hitbox/SphereSkill.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Skills/SO_SkillType/KnockbackSkill_SO.h"
#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SkillBase.h"

#include <memory>

namespace game {

class H_Combat_SO_SkillSecond final : public SkillBase {
 public:
  static void Describe(engine::TypeBuilder<H_Combat_SO_SkillSecond>& type);

  engine::Ref<DamageSkill_SO> damageType;
  engine::Ref<KnockbackSkill_SO> knockbackType;
  engine::Vector3 Center{0, 0, 0};
  // With Center at zero the sphere reaches 2 from its origin, a little beyond the 1.5 that the
  // runtime object reports as its range.
  float Radius = 2.0f;

  const ColliderProperties* GetColliderProperties() override;
  std::vector<engine::Ref<SkillTypeBase_SO>> GetSkillTypes() const override;

 private:
  std::unique_ptr<SphereSkill> sphereCollider;
};

}  // namespace game
