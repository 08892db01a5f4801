/*
 * Registers the attack's editable fields, builds its box hitbox on first request and reports its
 * single damage module.
 */
#include "Skills/HandCombat/H_Combat_SO_NormalAttack.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void H_Combat_SO_NormalAttack::Describe(engine::TypeBuilder<H_Combat_SO_NormalAttack>& type) {
  type.Base<SkillBase>()
      .Field("damageType", &H_Combat_SO_NormalAttack::damageType)
      .Field("Center", &H_Combat_SO_NormalAttack::Center)
      .Field("Size", &H_Combat_SO_NormalAttack::Size);
}

const ColliderProperties* H_Combat_SO_NormalAttack::GetColliderProperties() {
  if (hitboxType == HitboxType::None) return nullptr;
  if (!boxCollider) boxCollider = std::make_unique<BoxSkill>(Center, Size);
  // The definition keeps ownership: callers must not delete the box or use it after the definition
  // is gone.
  return boxCollider.get();
}

std::vector<engine::Ref<SkillTypeBase_SO>> H_Combat_SO_NormalAttack::GetSkillTypes() const {
  return {engine::Ref<SkillTypeBase_SO>(damageType.Get())};
}

}  // namespace game
