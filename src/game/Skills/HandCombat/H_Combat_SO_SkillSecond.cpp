/*
 * Registers the smash's fields, builds its sphere hitbox on demand and lists its damage and
 * knockback modules.
 */
#include "Skills/HandCombat/H_Combat_SO_SkillSecond.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void H_Combat_SO_SkillSecond::Describe(engine::TypeBuilder<H_Combat_SO_SkillSecond>& type) {
  // The closing bound of 0 belongs to Radius, the field just before it, so a new field must not
  // come between them.
  type.Base<SkillBase>()
      .Field("damageType", &H_Combat_SO_SkillSecond::damageType)
      .Field("knockbackType", &H_Combat_SO_SkillSecond::knockbackType)
      .Field("Center", &H_Combat_SO_SkillSecond::Center)
      .Field("Radius", &H_Combat_SO_SkillSecond::Radius)
      .AtLeast(0.0);
}

const ColliderProperties* H_Combat_SO_SkillSecond::GetColliderProperties() {
  // Tested before the cache, so None gives null even if a sphere was built earlier.
  if (hitboxType == HitboxType::None) return nullptr;
  if (!sphereCollider) sphereCollider = std::make_unique<SphereSkill>(Center, Radius);
  return sphereCollider.get();
}

std::vector<engine::Ref<SkillTypeBase_SO>> H_Combat_SO_SkillSecond::GetSkillTypes() const {
  return {engine::Ref<SkillTypeBase_SO>(damageType.Get()), engine::Ref<SkillTypeBase_SO>(knockbackType.Get())};
}

}  // namespace game
