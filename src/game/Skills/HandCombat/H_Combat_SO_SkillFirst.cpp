/*
 * Registers the fields of the rushing attack and hands out its box and its modules. The box is
 * made from Center and Size on the first request that needs one, then reused.
 */
#include "Skills/HandCombat/H_Combat_SO_SkillFirst.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void H_Combat_SO_SkillFirst::Describe(engine::TypeBuilder<H_Combat_SO_SkillFirst>& type) {
  type.Base<SkillBase>()
      .Field("damageType", &H_Combat_SO_SkillFirst::damageType)
      .Field("movingType", &H_Combat_SO_SkillFirst::movingType)
      .Field("knockbackType", &H_Combat_SO_SkillFirst::knockbackType)
      .Field("Center", &H_Combat_SO_SkillFirst::Center)
      .Field("Size", &H_Combat_SO_SkillFirst::Size);
}

const ColliderProperties* H_Combat_SO_SkillFirst::GetColliderProperties() {
  if (hitboxType == HitboxType::None) return nullptr;
  if (!boxCollider) boxCollider = std::make_unique<BoxSkill>(Center, Size);
  return boxCollider.get();
}

std::vector<engine::Ref<SkillTypeBase_SO>> H_Combat_SO_SkillFirst::GetSkillTypes() const {
  // Unset modules are not filtered out, so the list has three entries in the order damage, moving,
  // knockback, and readers must allow for empty ones.
  return {engine::Ref<SkillTypeBase_SO>(damageType.Get()), engine::Ref<SkillTypeBase_SO>(movingType.Get()),
          engine::Ref<SkillTypeBase_SO>(knockbackType.Get())};
}

}  // namespace game
